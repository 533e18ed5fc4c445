#include "automation/ServicesLog.h"

namespace varn::platform {

Q_LOGGING_CATEGORY(lcServices, "varn.services", QtWarningMsg)

}
