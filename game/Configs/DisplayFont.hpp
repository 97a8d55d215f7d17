#pragma once
// The display font every screen writes with. The build copies it into the resource tree from
// a Debian font package (tools/texts/CMakeLists.txt), under this name.

inline constexpr const char* kDisplayFont = "Resource/Fonts/ComicNeue-Bold.otf";
