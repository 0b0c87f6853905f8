#pragma once
// Where a DDE site listens. Every site is a Unix-domain socket in a folder private to the user:
//   $VELMOR_HOME/dde/            when VELMOR_HOME is set (one installation, or one test, keeps its own sites),
//   $XDG_RUNTIME_DIR/velmor-dde/ otherwise, and /tmp/velmor-dde-<uid>/ without a runtime folder.
// The socket is named after the site ("ZOZ" for the SCADA server, "VBD" for the kernel): DDE service names ignore
// letter case, so ASCII letters are written in capitals, and every byte other than a letter, a digit or "_-" as
// %HH; the suffix is ".sock".

#include <string>

namespace dde {

// Creates the folder when it is missing; throws std::system_error when it cannot, or when it is not a private
// folder of this user.
std::string DdeSocketFolder();

std::string DdeSocketPath(const std::string& siteName);

} // namespace dde
