/*
 * Runs updates unattended: a single package, or a numbered series whose last applied number is
 * kept in a value reached through System. RunBatchUpdate first checks package name, target folder,
 * counter and the program to start, and applies nothing if one of these checks reported a problem.
 * It then passes the packages in order to ApplyUpdFile, which in batch mode comes back here
 * through WriteBatchLog, and at the end starts the program. The free functions supply the mask
 * search, the padding of numbers and the splitting of paths and command lines.
 */
#include "patcher/cmdlineupdate.h"

#include "common/befehlszeile.h"
#include "common/texte.h"

#include <algorithm>
#include <filesystem>

#include "patcher/doupdate.h"

namespace patcher {

namespace fs = std::filesystem;

namespace {

// A star tries the rest of the mask at every remaining position of the name, its end included, so
// "a*" also matches "a". The name must be used up together with the mask. A "?" stands for one
// byte, not for one character of several bytes.
bool PasstZuMaske(const char* name, const char* maske) {
    for (; *maske; ++maske, ++name) {
        if (*maske == '*') {
            for (const char* n = name;; ++n) {
                if (PasstZuMaske(n, maske + 1)) return true;
                if (!*n) return false;
            }
        }
        if (!*name) return false;
        if (*maske != '?' && std::toupper(static_cast<unsigned char>(*maske)) !=
                                 std::toupper(static_cast<unsigned char>(*name)))
            return false;
    }
    return !*name;
}

// Nine digits at most, so that stoi cannot overflow. "007" gives 7; empty text or anything but
// digits gives 0, which the caller treats as no package applied yet.
int ZahlOderNull(const std::string& text) {
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return 0;
    return std::stoi(text);
}

bool IstDatei(const std::string& pfad) {
    std::error_code ec;
    return fs::is_regular_file(pfad, ec);
}

}  // namespace

// " 7 " with length 3 becomes "007", and text of blanks alone becomes "000".
std::string ZeroPad(const std::string& text, std::size_t laenge) {
    const auto a = text.find_first_not_of(" \t");
    std::string t = a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t") - a + 1);
    if (t.size() < laenge) t.insert(0, laenge - t.size(), '0');
    return t;
}

// "A\B\Count" gives the key "A\B" and the value name "Count"; without a backslash the key is
// empty.
void SplitRegPath(const std::string& pfad, std::string& schluessel, std::string& wertName) {
    const auto p = pfad.rfind('\\');
    schluessel = p == std::string::npos ? "" : pfad.substr(0, p);
    wertName = p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// The order is that of the directory listing, so a caller that needs a sequence must sort. A
// folder that cannot be opened gives an empty list instead of an exception.
std::vector<std::string> DateienSuchen(const std::string& ordner, const std::string& maske) {
    std::vector<std::string> liste;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ordner, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string name = e.path().filename().string();
        if (PasstZuMaske(name.c_str(), maske.c_str())) liste.push_back(common::MitTrenner(ordner) + name);
    }
    return liste;
}

std::vector<std::string> Befehlszeile(const std::string& zeile) {
    return common::BefehlszeileZerlegen(zeile);
}

std::vector<std::string> ProgrammAufruf(const std::string& zeile) {
    if (IstDatei(zeile)) return {zeile};
    return Befehlszeile(zeile);
}

// False means only that fewer than two parameters came in; true says the call was a batch call,
// even when a check or an update failed. Behind package and target folder a single package takes
// the program to start, while a series takes the counter's value path first and the program after
// it.
bool TPatcher::RunBatchUpdate(const std::vector<std::string>& parameter) {
    if (parameter.size() < 2) return false;
    BatchMode = true;
    // Each report raises the flag that is tested once all checks are through, so the user learns
    // of several problems in one run.
    auto meldung = [this](const std::string& text) {
        BatchMeldungGezeigt = true;
        Anzeige.Meldung(text, MeldungsArt::Fehler);
    };
    const std::string& p1 = parameter[0];
    std::string paketOrdner, paketName;
    if (!common::GleichOhneGross(fs::path(p1).extension().string(), ".UPD")) {
        meldung("The first parameter:\n\r" + p1 + "\n\r" + "is not an .Upd-file.");
    } else {
        const fs::path p(p1);
        paketOrdner = p.has_parent_path() ? common::MitTrenner(p.parent_path().string()) : "";
        paketName = p.filename().string();
    }
    // An empty or relative target would resolve against the file-system root or whatever the
    // current folder happens to be: only a complete path names the folder to update.
    if (!fs::path(parameter[1]).is_absolute()) {
        meldung("TargetDir:\n\r" + parameter[1] + "\n\r" + "is not a complete folder path.");
    } else {
        UpdateTargetDir = common::MitTrenner(parameter[1]);
        std::error_code ec;
        if (!fs::is_directory(UpdateTargetDir, ec))
            meldung("TargetDir:\n\r" + UpdateTargetDir + "\n\r" + "does not exist.");
    }
    const auto fragezeichen = paketName.find("???");
    const bool serie = fragezeichen != std::string::npos;
    std::string praefix, zaehlerPfad;
    int naechste = 0;
    if (!serie) {
        if (parameter.size() > 2) BatchStartProgramm = parameter[2];
    } else {
        if (parameter.size() > 3) BatchStartProgramm = parameter[3];
        zaehlerPfad = parameter.size() > 2 ? parameter[2] : "";
        praefix = paketName.substr(0, fragezeichen);
        const std::string zaehler = System.ReadRegString(zaehlerPfad);
        if (!zaehler.empty() && zaehler.size() != 3) {
            meldung("RegKeyValue:\n\r" + zaehler + "\n\r" + "does not contain a three-digit number");
        } else {
            const int stand = ZahlOderNull(zaehler);
            naechste = stand + 1;
            const std::string erster = praefix + ZeroPad(std::to_string(naechste), 3) + ".upd";
            // In any case, as the listing of the series below matches its names.
            if (DateienSuchen(paketOrdner.empty() ? "." : paketOrdner, erster).empty()) {
                if (stand != 0)
                    meldung("There is no newer .Upd-file than:\n\r" + paketOrdner + praefix +
                            ZeroPad(std::to_string(stand), 3) + ".Upd");
                else
                    meldung("The file:\n\r" + paketOrdner + erster + "\n\r" + "doesn't exist (anymore)");
            }
        }
    }
    const std::vector<std::string> programm = ProgrammAufruf(BatchStartProgramm);
    if (!BatchStartProgramm.empty() && (programm.empty() || !IstDatei(programm[0])))
        meldung("The EXE-file:\n\r" + BatchStartProgramm + "\n\r" + "doesn't exist");
    if (BatchMeldungGezeigt) return true;

    Anzeige.FortschrittTitelSetzen("Updating files in: " + UpdateTargetDir);
    if (!serie) {
        ApplyUpdFile(paketOrdner + paketName);
    } else {
        const std::string maske = paketName;
        std::vector<std::string> liste = DateienSuchen(paketOrdner.empty() ? "." : paketOrdner, maske);
        if (liste.empty()) {
            meldung("There are no .Upd-files that match the mask:\n\r" + maske);
            return true;
        }
        for (auto& l : liste) l = fs::path(l).filename().string();
        // Padded numbers sort by name as they do by value; comparing in upper case keeps names of
        // mixed case in sequence.
        std::sort(liste.begin(), liste.end(), [](const std::string& a, const std::string& b) {
            return common::GrossText(a) < common::GrossText(b);
        });
        std::string erwartet = praefix + ZeroPad(std::to_string(naechste), 3) + ".upd";
        auto it = std::find_if(liste.begin(), liste.end(),
                               [&](const std::string& n) { return common::GleichOhneGross(n, erwartet); });
        if (it == liste.end()) {
            meldung("Internal error:\n\r" + erwartet + "\n\r" + "is not in stringlist");
            return true;
        }
        // From the first expected package on, every name must be the next number. A gap stops the
        // run, because a later package builds on the files the missing one would have left.
        for (; it != liste.end(); ++it) {
            if (!common::GleichOhneGross(*it, erwartet)) {
                meldung("There is an missing file in the row of .Upd-files\n\rThe file:\n\r" + erwartet +
                        "\n\r" + "doesn't exists");
                return true;
            }
            ApplyUpdFile(paketOrdner + *it);
            if (UpdateFailed) return true;
            // Stored after each package and not once at the end, so that after a failure the next
            // run resumes behind the last package that was applied.
            System.WriteRegString(zaehlerPfad, ZeroPad(std::to_string(naechste), 3));
            ++naechste;
            erwartet = praefix + ZeroPad(std::to_string(naechste), 3) + ".upd";
        }
    }
    Anzeige.LogFensterVerbergen();
    if (!programm.empty()) System.ProgrammStarten(programm, fs::path(programm[0]).parent_path().string());
    return true;
}

// The log goes to the target folder under the package's own name: "app008.upd" leaves
// "app008.log", or "app008.err" after a failure, and only the failure opens the log window.
void TPatcher::WriteBatchLog(const std::string& paketPfad) {
    const std::string stamm = fs::path(paketPfad).stem().string();
    if (UpdateFailed) {
        LogSpeichern(UpdateTargetDir + stamm + ".err");
        LogCaption = "Error in Update !";
        Anzeige.LogFensterZeigen(LogMessage, LogCaption);
    } else {
        LogSpeichern(UpdateTargetDir + stamm + ".log");
    }
}

}  // namespace patcher
