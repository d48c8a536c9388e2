// Extraction of a whole zip archive into a folder (libzip). Members whose path would leave the
// folder (absolute paths, "..", links) are skipped; existing files are overwritten.
#pragma once

#include "vcl/classes.h"

class TVXUnZip : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
  // Returns nothing and reports nothing: an archive that cannot be read extracts nothing.
  void UnZipToDir(const vcl::String& AFileName, const vcl::String& ADir);
};
