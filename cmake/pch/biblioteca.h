// Precompiled for every library, package and test binary (cmake/vx.cmake, vx_acelera): the standard
// headers most sources include and the platform's component and dataset headers. Only headers that
// change rarely: a change here recompiles everything.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/classes.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/layout.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"
#include "vcl/uidriver.h"
