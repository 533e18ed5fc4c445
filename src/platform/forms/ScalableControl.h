// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SCALABLECONTROL_H
#define VARN_PLATFORM_SCALABLECONTROL_H

namespace varn::platform {

// A control with measures of its own beyond geometry and font (a title font,
// an item height) implements this to scale them with its form.
class ScalableControl
{
public:
    virtual ~ScalableControl() = default;
    virtual void changeScale(int multiplier, int divisor) = 0;
};

} // namespace varn::platform

#endif
