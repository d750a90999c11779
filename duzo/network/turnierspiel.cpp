/*
 * Follows one online tournament game from its provisional rank 4 records to the real result or to
 * the decision after an abort. NeuesSpiel resets the state, TurnierRang4Merken writes the
 * provisional records, and then either SchreibeTurnierResultat overwrites them or Rang4Entscheid
 * may have them cut off by Rang4Aufheben. TurnierFileZustand, Rang4Anzahl and OnlineBeimStart tie
 * these steps together. Position 1 is the own player, while the arrays of points and ranks start
 * at index 0 for that position.
 */
#include "duzo/network/turnierspiel.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/onlinerahmen.h"
#include "duzo/network/turnierdatei.h"

namespace duzo::network {

namespace {

std::string Datum(common::TDateTime t) {
    return common::DatumText(t);
}

std::string Zeit(common::TDateTime t) {
    return common::ZeitText(t);
}

const std::string kStrich = "-------------------------------------------------";

// Nine characters at most keep the value within an int, so the sum cannot overflow. Empty text, a
// lone "-" and other characters are refused, and `wert` is then unchanged.
bool ZahlLesen(const std::string& s, int& wert) {
    if (s.empty() || s.size() > 9) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    int w = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        w = w * 10 + (s[i] - '0');
    }
    wert = s[0] == '-' ? -w : w;
    return true;
}

}  // namespace

const char* TurnierFileZustandName(TTurnierFileZustand z) {
    switch (z) {
        case TFZleer:
            return "TFZleer";
        case TFZgeloescht:
            return "TFZgeloescht";
        case TFZgeschrieben:
            return "TFZgeschrieben";
        case TFZRang4Aufgehoben:
            return "TFZRang4Aufgehoben";
    }
    return "";
}

// Must run before each game: the flags cleared here are what limits the result and the two log
// entries to once per game. TurnierSpielNummer itself is not reset but copied, so it should
// already hold the number of the new game.
void TOnlineTurnier::NeuesSpiel() {
    TurnierFileZustand = TFZleer;
    Rang4Anzahl = 0;
    for (bool& b : OnlineBeimStart) b = false;
    for (bool& b : TurnierResultatGeschrieben) b = false;
    TurnierNummerBeimStart = TurnierSpielNummer;
    Rang4Typ = -1;
    ResultatGeschrieben = false;
    FProtokollGestartet = FProtokollBeendet = false;
}

// The game code decides the month here, so a game that runs past the end of a month still finds
// its provisional records in the file where it began.
std::string TOnlineTurnier::TurnierDatei(int typ) {
    return U.DatenVerzeichnis() + TurnierDateiName(typ, U.PositionName(1), U.SpielCode(), U.JetztUTC());
}

// The empty game code makes the log follow the current month, unlike the record file. The last
// four characters, ".dat", are exchanged for ".txt".
std::string TOnlineTurnier::ProtokollDatei(int typ) {
    std::string datei = U.DatenVerzeichnis() + TurnierDateiName(typ, U.PositionName(1), "", U.JetztUTC());
    datei.replace(datei.size() - 4, 4, ".txt");
    return datei;
}

void TOnlineTurnier::TurnierRang4Merken(int runde, int kartenGespielt) {
    try {
        // The condition holds at one moment of the game, round 1 with 8 cards played. Who is
        // connected is recorded then, so that a player who drops out later still counts as online
        // at the start and gets a record.
        if (U.IstOnlineVerbunden() && TurnierSpielNummer != -1 && runde == 1 && kartenGespielt == 8) {
            TurnierNummerBeimStart = TurnierSpielNummer;
            for (int p = 1; p <= 4; ++p) OnlineBeimStart[p] = U.IstPositionVerbunden(p);
            SchreibRang4(TurnierSpielNummer);
        }
        // A game just for fun at an online table is logged too; an offline game is not.
        if (TurnierSpielNummer <= 0 && U.IstOnlineVerbunden()) TurnierProtokollStart(0);
    } catch (...) {
        U.FehlerLoggen("TurnierRang4 " + std::to_string(kartenGespielt));
    }
}

// Writes one provisional record for each position online at the start and remembers their number
// for Rang4Aufheben. Despite its name, TFZgeloescht is the state in which these provisional
// records stand in the file; Rang4Aufheben and Rang4Entscheid do nothing in another state.
void TOnlineTurnier::SchreibRang4(int typ) {
    Rang4Anzahl = 0;
    if (TurnierFileZustand == TFZgeloescht) return;
    try {
        TurnierProtokollStart(typ);
        // The own player counts as online in any case, so there is at least one record.
        OnlineBeimStart[1] = true;
        Rang4Typ = typ;
        const common::TDateTime start = SpielCodeZeitLesen(U.SpielCode(), U.JetztUTC());
        std::vector<TTurnierSatz> saetze;
        std::string namen;
        for (int p = 1; p <= 4; ++p) {
            if (!OnlineBeimStart[p]) continue;
            TTurnierSatz s;
            s.SpielCode = U.SpielCode();
            s.Name = U.PositionName(p);
            s.EigenerRang = 4;
            s.EigenePunkte = Rang4Basis(typ);
            s.Zustand = kSatzProvisorisch;
            s.Start = start;
            saetze.push_back(s);
            namen += U.PositionName(p) + "&";
        }
        if (!SaetzeAnhaengen(TurnierDatei(typ), saetze)) throw std::runtime_error("schreiben");
        // Set after the write has succeeded. If it fails, the exception leaves the number at 0,
        // and Rang4Aufheben will not cut records that belong to earlier games.
        Rang4Anzahl = static_cast<int>(saetze.size());
        if (U.IstServer()) U.SendeAnOnlineClient(236, std::to_string(typ) + "&" + namen);
        TurnierFileZustand = TFZgeloescht;
    } catch (...) {
        U.FehlerLoggen("SchreibRang4");
    }
}

// Cuts the last Rang4Anzahl records off the file, which is right as long as nothing was appended
// after SchreibRang4. `fertig` changes the notices alone, not what is cut.
void TOnlineTurnier::Rang4Aufheben(const std::string& name, bool fertig) {
    if (!U.IstOnlineVerbunden() || TurnierSpielNummer == -1 || InternetAusgefallen ||
        TurnierFileZustand != TFZgeloescht || Rang4Anzahl <= 0)
        return;
    try {
        if (fertig) {
            U.InfoKanalSenden("Das Spiel wurde zu Ende gespielt. Rang 4 wird aus der Datei gelöscht.", 0);
        } else {
            if (name.empty()) U.InfoKanalSenden("Rang4 bei allen streichen.", 0);
            U.InfoKanalSenden(name + " hat das Spiel vor Spielende verlassen.", 0);
            U.InfoKanalSenden(
                "Das Turnierspiel " + std::to_string(TurnierSpielNummer) + " wird nicht gewertet.", 0);
        }
        const std::string datei = TurnierDatei(TurnierSpielNummer);
        U.InfoKanalSenden("Datei: " + datei, 0);
        if (!SaetzeAbschneiden(datei, Rang4Anzahl)) throw std::runtime_error("schreiben");
        // Number and state change after a successful cut. A second call then returns at the top,
        // while after a failed write both are untouched and another call can try again.
        Rang4Anzahl = 0;
        TurnierFileZustand = TFZRang4Aufgehoben;
    } catch (...) {
        U.FehlerLoggen("Rang4Aufheben nam=" + name + " f=" + (fertig ? "1" : "0"));
    }
}

// Removes old provisional records of a player from the files of the current month, for all game
// types. `tag` is a date counted in days, like the start of a record.
void TOnlineTurnier::Rang4Nullen(double tag, const std::string& name) {
    try {
        // Every game type's file of this month: "TR<type>" and this end.
        const std::string muster = TurnierDateiName(0, name, "", U.JetztUTC());
        // Type 0 serves as a sample: what follows "TR0" is the coded name, year, month and
        // extension. It starts with an underscore, which a coded name cannot contain, so "Max"
        // does not match the file of "AMax".
        const std::string ende = muster.substr(muster.find("TR0") + 3);
        const std::filesystem::path ordner = std::filesystem::path(U.DatenVerzeichnis()) / "Turnierspiele";
        std::error_code ec;
        if (!std::filesystem::is_directory(ordner, ec)) return;
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner, ec)) {
            const std::string datei = eintrag.path().filename().string();
            // The length test demands at least one character for the type between "TR" and the
            // common end.
            if (datei.size() <= ende.size() + 2 || datei.rfind("TR", 0) != 0 ||
                datei.compare(datei.size() - ende.size(), ende.size(), ende) != 0)
                continue;
            const std::string pfad = eintrag.path().string();
            // The inner try keeps one unreadable or unwritable file from stopping the others.
            try {
                std::string behalten, gemeldet;
                bool geloescht = false;
                for (const TTurnierSatz& satz : TurnierDateiLesen(pfad)) {
                    // Results stay whatever their age. A provisional record goes when it began
                    // more than a day before `tag`: with `tag` 100, a start of 98.5 is dropped and
                    // one of 99.2 is kept.
                    if (satz.Zustand != kSatzResultat && satz.Start + 1 < tag) {
                        geloescht = true;
                        // Records of one game stand together, so remembering the last code gives
                        // one notice per game instead of one per record.
                        if (satz.SpielCode != gemeldet)
                            U.InfoKanalSenden("LoescheRang4 aus Spiel " + satz.SpielCode + " Grund: GR=0", 0);
                        gemeldet = satz.SpielCode;
                        continue;
                    }
                    behalten += SatzKodieren(satz);
                }
                if (geloescht && !common::DateiSicherErsetzen(pfad, behalten))
                    throw std::runtime_error("schreiben");
            } catch (...) {
                U.FehlerLoggen("LoescheRang4AusFile c=" + pfad);
            }
        }
    } catch (...) {
        U.FehlerLoggen("LoescheRang4 d=" + std::to_string(static_cast<long long>(tag)) + " n=" + name);
    }
}

// Reports, logs and stores the final result, then rates it. TurnierSpielNummer says whether there
// is still a game to finish, TurnierNummerBeimStart which type it is stored under. At the end
// TurnierSpielNummer becomes -1, even after a logged error, so a later call for the same rated
// game stops at the first check.
void TOnlineTurnier::SchreibeTurnierResultat(const std::int32_t punkte[4], const std::int32_t raenge[4]) {
    // A call that arrives while this one is still running, for instance out of one of the
    // callbacks, returns at once. The local struct clears the flag on each way out, exceptions
    // included.
    if (FSchreibtResultat) return;
    FSchreibtResultat = true;
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{FSchreibtResultat};
    if (TurnierSpielNummer < 0) {
        U.InfoKanalSenden("Keine Bewertung, da Turnierspielnummer = " + std::to_string(TurnierSpielNummer),
                          0);
        return;
    }
    U.InfoKanalSenden(
        "SchreibeTurnierResultat VOV=" + U.SpielCode() + " TNr=" + std::to_string(TurnierNummerBeimStart), 0);
    U.AblaufcodeSchreiben("SpielBeendet");
    U.MeldeResultatBeimServer(punkte, raenge);
    if (TurnierNummerBeimStart <= 0) {
        U.InfoKanalSenden("Dies war ein Plauschspiel => Keine Bewertung", 0);
        return;
    }
    U.InfoKanalSenden("Das Spielresultat wird dem Server mitgeteilt und lokal gespeichert.", 0);
    U.SendeTurnierResultatGeschrieben();
    U.InfoKanalSenden(
        "VOV Schreibe Ränge " + std::to_string(TurnierNummerBeimStart) + " TSC=" + U.SpielCode(), 0);
    TurnierProtokollEnde(TurnierNummerBeimStart, punkte, raenge);
    try {
        if (!ResultatGeschrieben) {
            const int typ = TurnierNummerBeimStart;
            // Eighteen fields: type at 0, names at 1 to 4, online flags at 5 to 8, ranks at 9 to
            // 12, points at 13 to 16 and the game code at 17. ResultatVonAnderemUebernehmen reads
            // them by these positions, so both have to change together.
            std::string text = std::to_string(typ) + "&";
            for (int p = 1; p <= 4; ++p) text += U.PositionName(p) + "&";
            for (int p = 1; p <= 4; ++p) text += OnlineBeimStart[p] ? "1&" : "0&";
            for (int p = 0; p < 4; ++p) text += std::to_string(raenge[p]) + "&";
            for (int p = 0; p < 4; ++p) text += std::to_string(punkte[p]) + "&";
            text += U.SpielCode() + "&";
            U.ResultatAnAndereSenden(text);
            const common::TDateTime start = SpielCodeZeitLesen(U.SpielCode(), U.JetztUTC());
            std::vector<TTurnierSatz> saetze;
            for (int p = 1; p <= 4; ++p) {
                // The same OnlineBeimStart chose the provisional records. While it is unchanged,
                // there are as many results as provisional records and they replace them one for
                // one.
                if (!OnlineBeimStart[p]) continue;
                TTurnierSatz s;
                s.SpielCode = U.SpielCode();
                s.Name = U.PositionName(p);
                s.EigenerRang = raenge[0];
                s.AndererRang = raenge[p - 1];
                s.EigenePunkte = punkte[0];
                s.AnderePunkte = punkte[p - 1];
                s.Zustand = kSatzResultat;
                s.Start = start;
                saetze.push_back(s);
            }
            // The provisional records are found by the game code. A failed write skips the lines
            // below, so ResultatGeschrieben stays false, and the monthly rating is skipped too.
            if (!SaetzeUeberschreiben(TurnierDatei(typ), U.SpielCode(), saetze))
                throw std::runtime_error("schreiben");
            Rang4Typ = -1;
            ResultatGeschrieben = true;
            TurnierFileZustand = TFZgeschrieben;
        }
        MonatsAuswertung(TurnierNummerBeimStart, punkte, raenge);
    } catch (...) {
        U.FehlerLoggen("SchreibeTurnierResultat");
    }
    TurnierSpielNummer = -1;
}

// Rates the month from the stored records and the Top 100 list of the game type. The records are
// read back from the file, so the new result must have been written before.
void TOnlineTurnier::MonatsAuswertung(int typ, const std::int32_t punkte[4], const std::int32_t raenge[4]) {
    namespace fs = std::filesystem;
    const std::string d = U.DatenVerzeichnis();
    const std::string kurz = "KV" + std::to_string(typ) + ".txt";
    std::string liste = d + "kvOnline/tempFiles/" + kurz;
    std::error_code ec;
    // Two folders are tried in turn. Without a list in either, the player is told and no rating is
    // made, but the stored result is not touched.
    if (!fs::exists(liste, ec)) liste = d + "tempFiles/" + kurz;
    if (!fs::exists(liste, ec)) {
        U.InfoKanalSenden("VOV Top100 nicht gefunden (" + kurz + ")", 0);
        U.InfoBox("TOP 100 Liste nicht gefunden.\nDatei:" + liste + "\n" + U.ProduktName() +
                  " kann das Resultat deshalb momentan nicht bewerten.\r\n" +
                  "Dein Resultat bleibt aber gespeichert und wird später ausgewertet.");
        return;
    }
    TMonatsBewertungEingabe e;
    e.Top100 = Top100Lesen(common::AnsiZuUtf8(common::DateiLesen(liste).value_or(std::string())));
    e.Top100Gefunden = true;
    e.Saetze = TurnierDateiLesen(TurnierDatei(typ));
    e.EigenerName = U.PositionName(1);
    e.OnlineName = U.OnlineName();
    e.SpielCode = U.SpielCode();
    e.Jetzt = U.JetztUTC();
    e.JetztLokal = U.JetztLokal();
    e.Typ = typ;
    e.SpielName = U.SpielName();
    e.EigenerRang = raenge[0];
    e.EigenePunkte = punkte[0];
    e.Beendigungsquote = U.Beendigungsquote();
    const TMonatsBewertung b = MonatsBewertung(e);
    // The online name becomes part of a file name only in its coded form.
    const std::string blatt = fs::path(liste).parent_path().string() + "/" + KodierterName(e.OnlineName) +
                              "_Bewertung" + std::to_string(typ) + ".htm";
    // The sheet is written before the check below, so it also exists when the game brings no
    // rating.
    common::DateiSicherErsetzen(blatt, common::Utf8ZuAnsi(b.Blatt));
    if (!b.Wertung) {
        U.InfoKanalSenden("VOV Turnier Keine Wertung, da gg keine Top100 Gegner gespielt.", 0);
        return;
    }
    std::string zeile = "&TCode=" + e.SpielCode;
    for (int p = 1; p <= 4; ++p) zeile += "&N" + std::to_string(p) + "=" + U.PositionName(p);
    for (int p = 1; p <= 4; ++p) zeile += "&P" + std::to_string(p) + "=" + std::to_string(punkte[p - 1]);
    for (int p = 1; p <= 4; ++p) zeile += "&R" + std::to_string(p) + "=" + std::to_string(raenge[p - 1]);
    U.BewertungFertig(typ, b, blatt, SpielZeileVerwuerfeln(zeile));
}

// Takes over a result that another player sent and stores it as if it had been determined here.
// The text is parsed completely before a member is changed, so a short or malformed one has no
// effect. If TurnierSpielNummer is already below 0, SchreibeTurnierResultat stores nothing.
void TOnlineTurnier::ResultatVonAnderemUebernehmen(const std::string& text) {
    try {
        const std::vector<std::string> f = common::RahmenFelder(text);
        if (f.size() < 18) return;
        int typ = 0;
        if (!ZahlLesen(f[0], typ)) return;
        const std::string eigen = U.PositionName(1);
        int k = -1;
        for (int q = 0; q < 4; ++q)
            if (f[1 + static_cast<std::size_t>(q)] == eigen) {
                // With the own name at two places the own position would be ambiguous, so the text
                // is dropped.
                if (k >= 0) return;
                k = q;
            }
        if (k < 0) return;
        std::int32_t punkte[4] = {}, raenge[4] = {};
        bool online[4] = {};
        for (int q = 0; q < 4; ++q) {
            // Turns the sender's order until the own player stands at index 0. If the own name is
            // third (k = 2), q = 2, 3, 0, 1 go to 0, 1, 2, 3; the added 4 keeps the remainder from
            // being negative.
            const int ziel = ((q - k) % 4 + 4) % 4;
            int r = 0, pk = 0;
            if (!ZahlLesen(f[9 + static_cast<std::size_t>(q)], r) ||
                !ZahlLesen(f[13 + static_cast<std::size_t>(q)], pk))
                return;
            raenge[ziel] = r;
            punkte[ziel] = pk;
            online[ziel] = f[5 + static_cast<std::size_t>(q)] == "1";
        }
        TurnierNummerBeimStart = typ;
        for (int p = 1; p <= 4; ++p) OnlineBeimStart[p] = online[p - 1];
        // Must come before the write, since the file name, the start time and the search for the
        // provisional records all use the game code.
        U.SpielCodeSetzen(f[17]);
        SchreibeTurnierResultat(punkte, raenge);
    } catch (...) {
    }
}

// Decides after an abort whether the own provisional rank 4 stays, and returns the report of that
// decision. The result is empty when there is nothing to decide: no tournament number, no
// provisional records, a result already written or the internet down.
std::string TOnlineTurnier::Rang4Entscheid(int grund) {
    if (TurnierSpielNummer <= 0 || Rang4Anzahl <= 0 || ResultatGeschrieben ||
        TurnierFileZustand != TFZgeloescht || InternetAusgefallen)
        return {};
    std::string bericht;
    const auto zeile = [&](const std::string& z) { bericht += z + "\r\n"; };
    const std::string strich = "------------------------------------";
    try {
        U.InfoKanalSenden("Abbruch bei VOV Spiel", 0);
        const common::TDateTime jetzt = U.JetztUTC();
        zeile("");
        zeile("Turnierspielnummer = " + std::to_string(TurnierSpielNummer));
        zeile(std::string("TurnierFileZustand = ") + TurnierFileZustandName(TurnierFileZustand));
        zeile("Grund = " + std::to_string(grund));
        zeile("------------ BEGIN -----------------");
        zeile(Datum(jetzt) + ", " + Zeit(jetzt));
        zeile("Ein VOV-Spiel wurde abgebrochen.");
        zeile(U.SpielName());
        zeile("Am Tisch");
        zeile("");
        int status[5] = {};
        common::TDateTime zu[5] = {};
        bool sitz[5] = {};
        for (int p = 1; p <= 4; ++p) {
            std::string z = U.PositionName(p) + " ";
            if (OnlineBeimStart[p]) z += "... war beim Start des Spiels online.";
            // Fills in the status and the time at which the connection ended. A time of 0 means
            // that none is known, and such a position is left out of the comparisons below.
            sitz[p] = U.LeitungZustand(p, status[p], zu[p]);
            if (sitz[p]) {
                z += " Status = " + U.StatusName(status[p]);
                if (zu[p] != 0) z += " ... hat das Spiel Verlassen = " + Zeit(zu[p]);
            }
            zeile(z);
        }
        zeile(strich);
        zeile("");
        zeile("VOV-Aufhebungsverfahren Rang 4 wird eingeleitet.");
        zeile("");
        const std::string eigen = U.PositionName(1);
        bool fertig = false;
        // One reported result is enough to count the game as finished. The provisional records
        // then go without blame on a player.
        for (bool b : TurnierResultatGeschrieben) fertig = fertig || b;
        if (fertig) {
            zeile("Das Spiel ist fertig gespielt worden.");
            Rang4Aufheben("", true);
            U.InfoKanalSenden("Spiel war fertig", 0);
        } else {
            U.InfoKanalSenden("Spiel war NICHT fertig", 0);
            // First question: who closed the game first among those online at the start? The
            // smallest time wins, so with position 2 leaving at 20:05 and position 3 at 20:02 it
            // is 3. If another player was first, the own rank 4 is lifted; if it was position 1,
            // no branch follows and the records stay.
            int erster = 0;
            for (int p = 1; p <= 4; ++p)
                if (OnlineBeimStart[p] && sitz[p] && status[p] == StatusGeschlossen && zu[p] != 0) {
                    zeile(U.PositionName(p) + " hat das Spiel verlassen um " + Zeit(zu[p]));
                    if (erster == 0 || zu[p] < zu[erster]) erster = p;
                }
            if (erster != 0) zeile(U.PositionName(erster) + " hat das Spiel zuerst verlassen.");
            if (erster > 1) {
                Rang4Aufheben(U.PositionName(erster), false);
                zeile("Rang 4 für " + eigen + " wird aufgehoben.");
            } else if (erster == 0) {
                // Nobody is known to have left, so the earliest lost connection counts, whatever
                // its status.
                int frueh = 0;
                for (int p = 1; p <= 4; ++p) {
                    if (!sitz[p] || zu[p] == 0) continue;
                    zeile("Keine Verbindung zum Spieltisch : " + U.PositionName(p) + " seit " + Zeit(zu[p]));
                    if (status[p] == StatusGeschlossen)
                        zeile("...hat das Programm " + U.ProduktName() + " geschlossen.");
                    if (status[p] == StatusNetzStoerung) zeile("Netzstörung");
                    zeile(strich);
                    if (frueh == 0 || zu[p] < zu[frueh]) frueh = p;
                }
                // Times are counted in days, so 90 seconds are 90/86400, about 0.00104.
                const common::TDateTime neunzig = 90.0 / 86400.0;
                if (frueh > 1 && jetzt - zu[frueh] > neunzig) {
                    zeile("Zum PC von " + U.PositionName(frueh) +
                          " gibt es seit mehr als 90 Sekunden eine Störung.");
                    zeile("Alle dürfen den Tisch verlassen.");
                    zeile("Rang 4 für " + eigen + " wird aufgehoben.");
                    Rang4Aufheben(U.PositionName(frueh), false);
                } else if (grund == 2) {
                    zeile("Wir haben die Verbindung soeben abgebrochen, offenbar als erste.");
                    zeile("Gab es eine Netzstörung länger als 90 Sekunden zu einem der Spieler?");
                    // The branch above has already taken each case in which one of positions 2 to
                    // 4 was lost first and for over 90 seconds. A responsible player can therefore
                    // be found here only if position 1 has the earliest time. Without one, leaving
                    // counts against the own player and rank 4 stays.
                    int verantwortlich = 0;
                    for (int p = 2; p <= 4; ++p) {
                        if (!sitz[p] || status[p] != StatusNetzStoerung || zu[p] == 0) continue;
                        zeile("Störung zu " + U.PositionName(p) + " seit " + Zeit(jetzt - zu[p]) + ".");
                        if (jetzt - zu[p] > neunzig && (verantwortlich == 0 || zu[p] < zu[verantwortlich]))
                            verantwortlich = p;
                    }
                    if (verantwortlich == 0) {
                        zeile("Es gab keine >90 Sekunden Netzstörungen");
                        zeile(strich);
                        zeile("Entscheid: " + eigen +
                              " hat den Tisch verlassen. Rang 4 wird nicht gelöscht.");
                    } else {
                        RangVierFuerAndere(verantwortlich, zeile);
                    }
                } else {
                    U.InfoKanalSenden("Netzstörung von Anschluss " + eigen + " wird untersucht.", 0);
                    // For the other reasons no one can be named, so position 0 stands for an
                    // unknown player and the own rank 4 is lifted.
                    RangVierFuerAndere(0, zeile);
                }
            }
        }
        zeile("------------ END -------------------");
        zeile("");
        U.InfoKanalSenden(bericht, 0);
        const common::TDatumTeile d = common::DecodeDateTime(jetzt);
        const std::string datei = U.DatenVerzeichnis() + "kvOnline/tempFiles/abbruch_" +
                                  std::to_string(d.Monat) + "_" + std::to_string(d.Jahr) + ".txt";
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(datei).parent_path(), ec);
        std::ofstream(datei, std::ios::binary | std::ios::app) << common::Utf8ZuAnsi(bericht);
        // After an unfinished game the number is cleared, so a second call returns an empty
        // report. After a finished one it stays, because SchreibeTurnierResultat refuses a
        // negative number and the result could then no longer be stored.
        if (!fertig) TurnierSpielNummer = -1;
    } catch (...) {
        U.FehlerLoggen("Rang4Entscheid");
    }
    return bericht;
}

// Common end of the branches that put the abort on someone else; position 0 gives the name
// "unbekannt". `zeile` is the lambda of Rang4Entscheid, so the lines land in its report, and the
// player also gets a box.
template <class Zeile>
void TOnlineTurnier::RangVierFuerAndere(int position, Zeile& zeile) {
    const std::string eigen = U.PositionName(1);
    const std::string name = position == 0 ? std::string("unbekannt") : U.PositionName(position);
    U.InfoKanalSenden(name + " hat den Tisch verlassen.", 0);
    zeile(name + " hat den Tisch verlassen.");
    zeile("------------------------------------");
    zeile("Entscheid: Rang 4 für " + eigen + " wird aufgehoben.");
    Rang4Aufheben(name, false);
    U.InfoBox("Das Turnierspiel wurde leider nicht beendet.\n\nEntscheid: KEIN Rang 4 für " + eigen + ".");
}

std::string TOnlineTurnier::AmTisch() {
    std::string s = "Am Tisch        : ";
    for (int p = 1; p <= 4; ++p) s += (p > 1 ? ", " : "") + U.PositionName(p);
    return s;
}

// Appends to the log of the month. The size is checked before writing, so the file can exceed
// 64000 bytes by one entry; the next call then moves it to the same name with "_" added, replacing
// an older copy.
void TOnlineTurnier::ProtokollZeilen(int typ, const std::string& zeilen) {
    const std::string datei = ProtokollDatei(typ);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(datei).parent_path(), ec);
    // A long log is kept once beside it and starts again.
    if (std::filesystem::exists(datei, ec) && std::filesystem::file_size(datei, ec) > 64000) {
        std::filesystem::copy_file(datei, datei + "_", std::filesystem::copy_options::overwrite_existing, ec);
        std::filesystem::remove(datei, ec);
    }
    std::ofstream aus(datei, std::ios::binary | std::ios::app);
    aus << common::Utf8ZuAnsi(zeilen);
}

// TurnierRang4Merken can call this repeatedly during a game, and the flag lets the first call
// alone write. That call also fixes which type's log gets the start entry.
void TOnlineTurnier::TurnierProtokollStart(int typ) {
    if (FProtokollGestartet) return;
    FProtokollGestartet = true;
    const common::TDateTime utc = U.JetztUTC(), lokal = U.JetztLokal();
    ProtokollZeilen(typ, kStrich + "\r\nSpiel gestartet : " + Datum(utc) + " , " + Zeit(utc) +
                             "\r\nPC Uhr zeigt " + Datum(lokal) + ", " + Zeit(lokal) + "\r\n" +
                             U.SpielCode() + "\r\n" + AmTisch() + "\r\n\r\n\r\n");
}

void TOnlineTurnier::TurnierProtokollEnde(int typ, const std::int32_t punkte[4],
                                          const std::int32_t raenge[4]) {
    if (FProtokollBeendet) return;
    FProtokollBeendet = true;
    const common::TDateTime utc = U.JetztUTC();
    std::string z = "Spiel beendet   : " + Datum(utc) + " , " + Zeit(utc) + "\r\n" + AmTisch() +
                    "\r\nPunkte          : \r\n";
    // Going through the ranks outside and the positions inside sorts the list and keeps ties:
    // ranks 2, 1, 2, 4 list positions 2, 1, 3, 4. A rank outside 1 to 4 would not appear.
    for (int rang = 1; rang <= 4; ++rang)
        for (int p = 0; p < 4; ++p) {
            if (raenge[p] != rang) continue;
            std::string name = U.PositionName(p + 1);
            name.resize(12, ' ');
            z += std::to_string(rang) + "." + name + "  " + std::to_string(punkte[p]) + "\r\n";
        }
    z += "\r\nAbschluss des Spiels " + U.SpielCode() + "\r\n" + kStrich + "\r\n\r\n";
    ProtokollZeilen(typ, z);
}

}  // namespace duzo::network
