#ifndef VARN_PLATFORM_SONGFONT_H
#define VARN_PLATFORM_SONGFONT_H

namespace varn::platform {

// Maps the Windows Song face names "宋体" and "SimSun" to Song-style CJK
// faces found on Linux, so text in those faces renders as Chinese. Calling it
// again changes nothing.
void installSongFontSubstitutes();

} // namespace varn::platform

#endif
