#include "PickerLog.h"

namespace varn::picker {

Q_LOGGING_CATEGORY(lcPicker, "varn.picker", QtWarningMsg)

}
