#pragma once
// The promotion's small state file "promodata.json" in the documents directory: the globals
// promoLastGame (featured-app position, 0 = none yet), promoLastLaunch (day of the month of the
// last document download: the number 1 by default, after a download the two-digit text "01" to
// "31"; 100 forces a download) and promoFrequency (days between downloads, default 1).
//
// Reading is forgiving: a field of the wrong type counts as absent (its default stands); a
// promoLastLaunch text that spells no whole number counts as absent too. A file that does not
// decode leaves the globals as they are and the file untouched.

namespace PromoData {

inline constexpr const char* kFileName = "promodata.json";

// The three globals to their defaults, then load().
void init();
// Reads the file over the globals; a missing file is written at once (save()).
void load();
// Writes the three globals as the file's object. A failed write changes nothing.
void save();
// Deletes the file.
void reset();

}  // namespace PromoData
