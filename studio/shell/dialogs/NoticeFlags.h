#pragma once

namespace studio {

// The two notices the user can silence for the rest of the run; neither choice is stored.

namespace NoticeFlags {

// The notice that the database server's table storage could not be made; shown while on (on at start).
bool ShowServerDbNotice();
void SetShowServerDbNotice(bool show);
// The notice of a connection between types that do not convert; silenced while on (off at start).
bool TypeConversionSilenced();
void SetTypeConversionSilenced(bool silenced);

} // namespace NoticeFlags

} // namespace studio
