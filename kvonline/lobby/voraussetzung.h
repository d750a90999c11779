#pragma once
// The prerequisites file voraussetzung.txt of the web server: which builds of the client may still
// log in, which is the newest, and the same for beta testers; and what the build check makes of it.

#include <string>

namespace kvonline::lobby {

struct TVoraussetzung {
    int MinBuild = -1, MaxBuild = -1, OKBuild = -1, UpToDateBuild = -1;
    int BetaMinBuild = -1, BetaMaxBuild = -1;
    std::string UpdateUrl;
};
// A missing or unreadable file gives -1 everywhere (the server was not reached).
TVoraussetzung VoraussetzungLesen(const std::string& datei);

enum class TBuildUrteil {
    KeinUpdate,     // nothing newer, or the check already ran in this program run
    MussUpdaten,    // below the lowest build allowed: no log-in
    ImHintergrund,  // a newer build exists: the game program may fetch it
};

struct TBuildPruefung {
    int Code = 0;  // 0 go on, 1 this build must be updated, 2 no contact
    int MinBuild = -1, MaxBuild = -1, LowerMinBuild = -1;
    int Hoechster = -1;  // the highest build seen so far, with this file's
    TBuildUrteil Urteil = TBuildUrteil::KeinUpdate;
};

// With `beta` the beta builds replace those of [Version]; the build is judged only while
// `pruefungAnstehend` (once per program run).
TBuildPruefung BuildPruefen(const TVoraussetzung& v, bool beta, int eigenerBuild, int hoechster,
                            bool pruefungAnstehend);

}  // namespace kvonline::lobby
