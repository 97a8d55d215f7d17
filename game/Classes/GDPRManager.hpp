#pragma once
// The consent record: whether the player agreed to ads, and the texts the player was shown when
// the decision was taken. One instance for the run, published as the global `gdpr`.
//
// The working copy lives in the globals consentLevel, consentDate, consentText, consentBtn0 and
// consentBtn1 (Globals.hpp); the file "gdpr.json" in the documents directory follows them on
// every save():
//   {"consentLevel": -1 | 1 | 2, "consentDate": "<%c local time>" (absent until decided),
//    "consentText": "...", "consentBtn0": "...", "consentBtn1": "..."}
// Levels: -1 no decision yet; 1 the player agreed in the consent prompt; 2 consent not needed
// (the device region lies outside the European list). Log lines use the tag "GDPR".

#include <string>

class GDPRManager {
public:
    // No decision yet: level -1, no date, three empty texts.
    static constexpr int kUndecided = -1;
    static constexpr int kAgreed = 1;
    static constexpr int kNotRequired = 2;

    // Sets the five globals to their defaults, then load().
    void init();
    // Reads gdpr.json over the globals. A missing or unreadable file: save() writes the defaults.
    // A file that is not a JSON object: the defaults stay and the file is left as found. A key
    // that is absent or has the wrong type keeps its default.
    void load();
    // Writes the five globals as one object (no consentDate while it is unset). A file that cannot
    // be written is silently skipped; the globals still hold for the run.
    void save();

    // True when the region of the system's locale identifier (its text from the fourth character
    // on, upper-cased: "de_AT" gives "AT", "en" gives "") is in the European list.
    // Logs DEBUG "is_eu: <region> <true|false>".
    bool is_eu() const;
    // True in offline mode; otherwise true when consentLevel > 0 (DEBUG "have_consent: <answer>").
    bool have_consent() const;
    // Records a decision: switches the time-formatting locale to "sv" for the rest of the run
    // (left as it was when the system lacks it), stores the level, the local date and time in the
    // "%c" form and the current language's texts of string ids 51-53, then saves.
    // Logs DEBUG "get_consent_txt: ..." and DEBUG "set_consent: <date> <level>".
    void set_consent(int level);

    // The region part of a locale identifier as is_eu() reads it (exposed for tests).
    static std::string regionOf(const std::string& localeIdentifier);
    // Whether a region code is one of the 30 codes of the European list.
    static bool isEuropeanRegion(const std::string& region);
};
