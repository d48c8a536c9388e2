// The history editor's formatted text kept as RTF: written from the editor's text and character
// formats, and read back into them.
#pragma once

#include "vcl/sysutils.h"

class TRichEdit;

namespace Prototipos {

using vcl::String;

// RTF of the editor's text with bold, italic, underline, size and colour per character, in the
// font named.
String ParaRtf(const TRichEdit& editor, const String& fonte);
// Loads the text and the character formats of an RTF text into the editor; a text that is not RTF
// is loaded as it stands. The first font of the font table ("" when none).
String CarregaRtf(TRichEdit& editor, const String& rtf);

}  // namespace Prototipos
