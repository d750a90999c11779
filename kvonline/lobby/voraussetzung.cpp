/*
 * Reads the build limits from an ini file, with -1 for a missing number, and compares the own
 * build with them, so that a log-in can be refused, an update offered or a lack of contact
 * reported.
 */
#include "kvonline/lobby/voraussetzung.h"

#include <algorithm>

#include "common/inidatei.h"

namespace kvonline::lobby {

TVoraussetzung VoraussetzungLesen(const std::string& datei) {
    TVoraussetzung v;
    const common::TIniDatei ini(datei);
    v.MinBuild = ini.ReadInteger("Version", "MinBuild", -1);
    v.MaxBuild = ini.ReadInteger("Version", "MaxBuild", -1);
    v.OKBuild = ini.ReadInteger("Version", "OKBuild", -1);
    v.UpdateUrl = ini.ReadString("Version", "UpdateUrl", "");
    v.UpToDateBuild = ini.ReadInteger("UpToDate", "Build", -1);
    v.BetaMinBuild = ini.ReadInteger("Beta", "MinBuild", -1);
    v.BetaMaxBuild = ini.ReadInteger("Beta", "MaxBuild", -1);
    return v;
}

TBuildPruefung BuildPruefen(const TVoraussetzung& v, bool beta, int eigenerBuild, int hoechster,
                            bool pruefungAnstehend) {
    TBuildPruefung p;
    p.MinBuild = v.MinBuild;
    p.MaxBuild = v.MaxBuild;
    p.Hoechster = std::max(hoechster, v.MaxBuild);
    p.LowerMinBuild = v.MinBuild;
    if (beta) {
        p.MinBuild = v.BetaMinBuild;
        p.LowerMinBuild = std::min(p.LowerMinBuild, p.MinBuild);
        p.MaxBuild = v.BetaMaxBuild;
    }
    // The beta maximum counts for the highest build even when `beta` is false.
    p.Hoechster = std::max(p.Hoechster, v.BetaMaxBuild);
    if (pruefungAnstehend) {
        // Both limits are exclusive: with 100 and 120, build 99 must update, 100 to 119 gets
        // ImHintergrund and 120 nothing.
        if (eigenerBuild < p.MinBuild) {
            p.Code = 1;
            p.Urteil = TBuildUrteil::MussUpdaten;
        } else if (eigenerBuild < p.MaxBuild) {
            p.Urteil = TBuildUrteil::ImHintergrund;
        }
    }
    if (p.MinBuild == -1) p.Code = 2;
    return p;
}

}  // namespace kvonline::lobby
