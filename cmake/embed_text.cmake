# Writes OUT, a C++ source whose function vx_datacore::NOME() gives the text of the file IN.
file(READ ${IN} text)
file(WRITE ${OUT}.tmp "// Generated from ${IN}; do not edit.\n#include <string>\n\nnamespace vx_datacore {\n\nconst std::string& ${NOME}() {\n  static const std::string texto = R\"vxdados(${text})vxdados\";\n  return texto;\n}\n\n}  // namespace vx_datacore\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
