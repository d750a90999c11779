/*
 * Keeps a journal of a network game as NAME=value lines and feeds it back into play. Writing goes
 * from AblaufcodeSchreiben or AblaufcodeZeileMerken through AblaufcodeEintragen into FListe and on
 * to a file, on the server only. Reading goes through Wert; the replay methods use the list only
 * when its KVCODE line equals SpielCode, then check the value and hand it to FUmgebung. SpielCode
 * must therefore be set before anything is recorded or replayed.
 */
#include "duzo/shell/ablaufcode.h"

#include <cctype>
#include <filesystem>

#include "common/ansitext.h"
#include "common/inidatei.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kZeilenende = "\r\n";
constexpr int kKeineZahl = 9;  // what a missing or broken digit reads as

// Compares without regard to case. tolower is undefined for negative values, which a plain char
// above 127 can have, hence the casts.
bool NamenGleich(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int Ziffer(char c, int sonst) {
    return c >= '0' && c <= '9' ? c - '0' : sonst;
}

bool EndetMitDat(const std::string& name) {
    if (name.size() < 4) return false;
    std::string endung = name.substr(name.size() - 4);
    for (auto& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return endung == ".dat";
}

}  // namespace

// Game codes become parts of file names: with only letters, digits and hyphens allowed, a code
// cannot bring in a dot or a slash and lead to another folder.
bool SpielCodeSicher(const std::string& code) {
    if (code.empty()) return false;
    for (unsigned char c : code) {
        const bool ziffer = c >= '0' && c <= '9',
                   buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ziffer && !buchstabe && c != '-') return false;
    }
    return true;
}

// `datenVerzeichnis` must end with a separator, since folder names are appended to it directly.
TAblaufcode::TAblaufcode(std::string datenVerzeichnis, TAblaufcodeUmgebung& umgebung, TInfoKanal& infoKanal,
                         TFehlerSenke& log)
    : FDatenVerzeichnis(std::move(datenVerzeichnis)), FUmgebung(umgebung), FInfoKanal(infoKanal), FLog(log) {}

// Mirrors the seating: the result steps down as `sitz` steps up. With SitzVersatz 2, seats 1 to 4
// become 2, 1, 4, 3. The 4 is added after the first remainder because C++ gives -1 % 4 as -1.
int TAblaufcode::SitzGespiegelt(int sitz) const {
    // Kept within 1..4 for any input, so the result can always index a seat.
    return ((SitzVersatz - sitz) % 4 + 4) % 4 + 1;
}

// The same mirrored seat as an index from 0, in which seat 4 counts as 0: with SitzVersatz 2,
// seats 1 to 4 give 2, 1, 0, 3.
int TAblaufcode::SitzGespiegeltIndex(int sitz) const {
    return ((SitzVersatz - sitz + 1) % 4 + 4) % 4;
}

// The first line with the name wins, and the value runs from the first '=' to the end, so it may
// hold further '='. A missing name and an empty value both give an empty string.
std::string TAblaufcode::Wert(const std::string& name) const {
    for (const auto& zeile : FListe) {
        const auto gleich = zeile.find('=');
        if (gleich != std::string::npos && NamenGleich(zeile.substr(0, gleich), name))
            return zeile.substr(gleich + 1);
    }
    return {};
}

bool TAblaufcode::GehoertZumSpiel() const {
    // The first test matters: a list without a KVCODE line yields an empty value, which would
    // equal an empty SpielCode.
    return !SpielCode.empty() && Wert("KVCODE") == SpielCode;
}

std::optional<std::string> TAblaufcode::AblaufcodeWert(const std::string& name) const {
    if (!GehoertZumSpiel()) return std::nullopt;
    std::string wert = Wert(name);
    if (wert.empty()) return std::nullopt;
    return wert;
}

// Only the first 15 characters name the file, so codes that differ later share it. An empty result
// means no file.
std::string TAblaufcode::DateiName() const {
    if (SpielCode.size() < 15 || !SpielCodeSicher(SpielCode.substr(0, 15))) return {};
    return FDatenVerzeichnis + "spiele/" + SpielCode.substr(0, 15) + "ablc.dat";
}

void TAblaufcode::AblaufcodeLoeschen() {
    FInfoKanal.InfoKanalSenden("Ablaufcode löschen", 202);
    FListe.clear();
}

// Turns an event into its key and value. Depending on the event, `n` is a slot, a seat, a number
// in the key or the value itself. A name not handled here leaves `eintrag` empty, and
// AblaufcodeEintragen adds no entry for it.
void TAblaufcode::AblaufcodeSchreiben(const std::string& name, const TSpielSituation& s, int runde,
                                      const std::string& text, int n) {
    if (!FUmgebung.IstNetzSpiel() || !FUmgebung.IstServer()) return;
    const std::string r = std::to_string(runde);
    std::string eintrag;
    if (name == "KARTE") {
        if (s.AmZug < 1 || s.AmZug > 4 || n < 1 || n > 9) {
            Ungueltig("KARTE", "Sitz " + std::to_string(s.AmZug) + " Platz " + std::to_string(n));
            return;
        }
        const TKarte& k = s.Hand[s.AmZug][n];
        if (k.Farbe > 3 || k.Wert > 8) {
            Ungueltig("KARTE", "keine Karte in Platz " + std::to_string(n));
            return;
        }
        // Suit and rank are one digit each: suit 2, rank 7 as the sixth card of round 3 gives
        // KARTE_R3_A5=27. The count must be the one before the card is laid, since LogKarteSlot
        // asks with that count at the seat's turn.
        eintrag = "KARTE_R" + r + "_A" + std::to_string(s.KartenGespielt) + "=" + std::to_string(k.Farbe) +
                  std::to_string(k.Wert);
    } else if (name == "CTR") {
        eintrag = "CTR_R" + r + "_S" + std::to_string(n) + "=" + text;
    } else if (name == "GUSCHTI") {
        eintrag = "GUSCHTI_R" + r + "=" + text;
    } else if (name == "DREIxDREI") {
        eintrag = "DREIxDREI_R" + r + "_S" + std::to_string(s.KartenGespielt) + "=" + text;
    } else if (name == "VERTEILUNG") {
        eintrag = "VERTEILUNG_R" + r + "=" + text;
    } else if (name == "TCPNamen") {
        eintrag = "TCPNamen" + std::to_string(n) + "=" + text;
    } else if (name == "DIFF") {
        eintrag = "DIFF" + r + "_" + std::to_string(n) + "=" + text;
    } else if (name == "COIFFZEITLIMITE") {
        eintrag = "COIFFZEITLIMITE=" + std::to_string(n);
    } else if (name == "CoiffPunkte" || name == "GegnerCoiffPunkte") {
        eintrag = name + "_" + r + "=" + text;
    } else {
        static const char* const kEinfach[] = {
            "RESULTAT",      "KVCODE",       "TCPToDelta", "Turnierspielnummer", "Misère", "kvOnlineModus",
            "Coiffeurdaten", "SpielBeendet", "Modus",      "IstCoiffeur"};
        for (const char* einfach : kEinfach)
            if (name == einfach) eintrag = name + "=" + text;
    }
    AblaufcodeEintragen(SpielCode + "&" + eintrag);
}

void TAblaufcode::AblaufcodeZeileMerken(const std::string& eintrag) {
    AblaufcodeEintragen(SpielCode + "&" + eintrag);
}

// Takes the game code, '&' and the item, and drops items whose code is not the current SpielCode.
// Exceptions end here.
void TAblaufcode::AblaufcodeEintragen(const std::string& text) {
    if (!FUmgebung.IstNetzSpiel() || !FUmgebung.IstServer()) return;
    try {
        std::string eintrag = text, code;
        TeilAbtrennen(eintrag, '&', code);
        // One item is one line of the file: a line break from a name or a peer becomes a blank.
        eintrag = common::InidateiWert(eintrag);
        const auto gleich = eintrag.find('=');
        const std::string name = gleich == std::string::npos ? std::string() : eintrag.substr(0, gleich);
        if (!name.empty() && !Wert(name).empty()) return;  // recorded once, never changed
        // The list needs its KVCODE line before other items count for this game; without it
        // GehoertZumSpiel refuses the whole list.
        if (name != "KVCODE" && !SpielCode.empty() && Wert("KVCODE") != SpielCode) {
            const std::string kvcode = "KVCODE=" + SpielCode;
            FListe.push_back(kvcode);
            // A file without its KVCODE line would never be taken for this game again: a new
            // file starts with it.
            const std::string datei = DateiName();
            std::error_code ec;
            // A file that already has content is left as it is, so the line is not added to it
            // again.
            const bool neu = !datei.empty() && (!fs::exists(datei, ec) || fs::file_size(datei, ec) == 0);
            if (neu && !AnsiAnhaengen(datei, kvcode + kZeilenende))
                FLog.FehlerMelden("speichereablaufzeile " + kvcode, "Datei nicht geschrieben: " + datei);
        }
        if (code == SpielCode && gleich != std::string::npos) {
            FListe.push_back(eintrag);
            SpeichereAblaufzeile(eintrag);
        }
    } catch (...) {
        // Recording must never disturb the game.
    }
}

// A KVCODE item writes the whole list, lines collected earlier included; any other item appends
// just itself. With a code under 15 characters the item stays in memory only.
void TAblaufcode::SpeichereAblaufzeile(const std::string& zeile) {
    if (SpielCode.size() < 15) return;
    try {
        const std::string datei = DateiName();
        if (datei.empty()) {
            FLog.FehlerMelden("speichereablaufzeile " + zeile, "Spielcode ungültig: " + SpielCode);
            return;
        }
        std::string text;
        if (zeile.rfind("KVCODE=", 0) == 0) {
            for (const auto& z : FListe) text += z + kZeilenende;
        } else {
            text = zeile + kZeilenende;
        }
        if (!AnsiAnhaengen(datei, text))
            FLog.FehlerMelden("speichereablaufzeile " + zeile, "Datei nicht geschrieben: " + datei);
    } catch (const std::exception& e) {
        FLog.FehlerMelden("speichereablaufzeile " + zeile, e.what());
    }
}

void TAblaufcode::Ungueltig(const std::string& schluessel, const std::string& wert) {
    FLog.FehlerMelden("ablaufcode " + schluessel, "ungültiger Wert: " + wert);
}

// Finds the slot of the card recorded for the current round and count of cards laid; 0 means there
// is none to use. A suit character that is no digit reads as 9 and drops out at the suit test.
int TAblaufcode::LogKarteSlot(const TSpielSituation& s) {
    const std::string schluessel =
        "KARTE_R" + std::to_string(FUmgebung.Runde()) + "_A" + std::to_string(s.KartenGespielt);
    const std::string wert = Wert(schluessel);
    if (wert.size() != 2) return 0;
    const int farbe = Ziffer(wert[0], kKeineZahl);
    const int rang = Ziffer(wert[1], 0);
    if (farbe >= 4) return 0;
    if (rang > 8) {
        Ungueltig(schluessel, wert);
        return 0;
    }
    const int slot = s.Platz[KartenIndex(farbe, rang)];
    return slot >= 1 && slot <= 9 ? slot : 0;
}

// `wert` is input and output: for CTR it brings the seat number as text. KARTE does more than
// read: it also plays the card at seat 1, and returns true only if a slot was found. `rundenText`
// counts for VERTEILUNG alone, where an empty text means the current round.
bool TAblaufcode::AblaufcodeLesen(const std::string& name, std::string& wert, const std::string& rundenText) {
    if (!GehoertZumSpiel()) return false;
    const std::string runde = std::to_string(FUmgebung.Runde());
    // Empties `wert` when nothing is recorded, unlike KARTE and VERTEILUNG, which then leave it
    // alone.
    auto text = [&](const std::string& schluessel) {
        wert = Wert(schluessel);
        return !wert.empty();
    };
    if (name == "KARTE") {
        const TSpielSituation& spiel = FUmgebung.Spiel();
        const std::string logWert = Wert("KARTE_R" + runde + "_A" + std::to_string(spiel.KartenGespielt));
        if (logWert.size() != 2) return false;
        wert = logWert;
        const int slot = LogKarteSlot(spiel);
        if (slot == 0) return false;
        FUmgebung.Sitz1KarteSpielen(slot);
        return true;
    }
    if (name == "CTR") return text("CTR_R" + runde + "_S" + std::to_string(common::TextZuIntDef(wert, 0)));
    if (name == "GUSCHTI") return text("GUSCHTI_R" + runde);
    if (name == "DREIxDREI")
        return text("DREIxDREI_R" + runde + "_S" + std::to_string(FUmgebung.Spiel().KartenGespielt));
    if (name == "VERTEILUNG") {
        const std::string logWert = Wert("VERTEILUNG_R" + (rundenText.empty() ? runde : rundenText));
        if (logWert.empty()) return false;
        wert = logWert;
        return true;
    }
    if (name == "werimersten") return text("werimersten");
    return false;
}

void TAblaufcode::KarteAusAblaufcode(const TSpielSituation& situation, int& slot) {
    if (GehoertZumSpiel()) {
        const int logSlot = LogKarteSlot(situation);
        if (logSlot != 0) slot = logSlot;
    }
    // Runs for a recorded slot and a proposed one alike, so GueltigeKarteWaehlen has the last word
    // on both.
    slot = FUmgebung.GueltigeKarteWaehlen(situation, slot);
}

void TAblaufcode::AblaufcodeStichPruefen(const TSpielSituation& situation) {
    if (!FUmgebung.TischImSpielStatus() || situation.AmZug != 1) return;
    // The mark names one turn by code, round and cards laid, so repeated checks of the same
    // position post one request.
    const std::string marke =
        SpielCode + "R" + std::to_string(FUmgebung.Runde()) + "S" + std::to_string(situation.KartenGespielt);
    if (marke == ZugLogMarke) return;
    ZugLogMarke = marke;
    KarteAusAblaufcodeAnfordern(1);
}

void TAblaufcode::KarteAusAblaufcodeSpielen(std::int64_t argument) {
    if (argument != 1) return;
    std::string wert;
    // Called for its side effect of playing the card; the value itself is not needed.
    AblaufcodeLesen("KARTE", wert);
}

void TAblaufcode::KarteAusAblaufcodeAnfordern(std::int64_t argument) {
    FUmgebung.BefehlPosten(16, argument);
}

bool TAblaufcode::DreiMalDreiAusAblaufcode(const TSpielSituation& situation) {
    std::string wert;
    if (!AblaufcodeLesen("DREIxDREI", wert)) return false;
    const int v = common::TextZuIntDef(wert, kKeineZahl);
    if (v == kKeineZahl) return false;
    if (v < 0 || v > 8) {
        Ungueltig("DREIxDREI", wert);
        return false;
    }
    // Trick numbers 0 to 2 give group 1, 3 to 5 group 2, 6 to 8 group 3; a higher number is
    // refused.
    const int gruppe = situation.StichNr / 3 + 1;
    if (gruppe < 1 || gruppe > 3) return false;
    FUmgebung.DreiMalDreiSetzen(gruppe, FUmgebung.Runde() % 2, v);
    return true;
}

bool TAblaufcode::GuschtiAusAblaufcode() {
    std::string wert;
    if (!AblaufcodeLesen("GUSCHTI", wert)) return false;
    // The accepted form is F4A5, with 4 or 5 for each digit; anything else is dropped without a
    // report.
    if (wert.size() != 4 || wert[0] != 'F' || wert[2] != 'A') return false;
    const int f = Ziffer(wert[1], kKeineZahl), a = Ziffer(wert[3], kKeineZahl);
    if ((f != 4 && f != 5) || (a != 4 && a != 5)) return false;
    FUmgebung.GuschtiSetzen(FUmgebung.Runde() % 2, f, a);
    return true;
}

bool TAblaufcode::CoiffeurTrumpfAusAblaufcode(int sitz) {
    if (sitz < 1 || sitz > 4) {
        Ungueltig("CTR", "Sitz " + std::to_string(sitz));
        return false;
    }
    // Carries the seat into AblaufcodeLesen and comes back holding the record.
    std::string wert = std::to_string(sitz);
    if (!AblaufcodeLesen("CTR", wert)) return false;
    FUmgebung.InfoPufferAnfuegen("Auto-CTR : " + wert);
    if (wert == "geschoben") {
        FUmgebung.CoiffeurWahlSetzen(geschoben, -1);
        return true;
    }
    // The form is F, the mode, J and a joker digit: F4J1 is mode 4 with multiplier 10, F4J0 mode 4
    // with the multiplier from CoiffeurMultiplikator.
    const auto j = wert.find('J');
    if (wert.size() <= 3 || wert[0] != 'F' || j == std::string::npos) return false;
    const int modus = common::TextZuIntDef(wert.substr(1, j - 1), kKeineZahl);
    if (modus == kKeineZahl) return false;
    if (modus < 0 || modus >= FarbenAnzahl) {
        Ungueltig("CTR", wert);
        return false;
    }
    const bool joker = j + 1 < wert.size() && wert[j + 1] == '1';
    FUmgebung.CoiffeurWahlSetzen(modus, joker ? 10 : FUmgebung.CoiffeurMultiplikator(modus));
    return true;
}

// `leer` stands for no recorded trump; an unreadable or out-of-range value ends as `leer` too.
int TAblaufcode::DiffTrumpfDerRunde() {
    if (!GehoertZumSpiel()) return leer;
    const std::string schluessel = "DiffTrumpf_Runde_" + std::to_string(FUmgebung.Runde());
    const std::string wert = Wert(schluessel);
    if (wert.empty()) return leer;
    const int trumpf = common::TextZuIntDef(wert, leer);
    if (trumpf < 0 || trumpf >= FarbenAnzahl) {
        Ungueltig(schluessel, wert);
        return leer;
    }
    return trumpf;
}

std::string TAblaufcode::KartenverteilungAusAblaufcode(int runde) {
    if (!GehoertZumSpiel()) return {};
    return Wert("linet_" + std::to_string(runde));
}

void TAblaufcode::TurnierspielDateienLoeschen() {
    // Offline no game code is given: the game saved no files and there is nothing to report.
    if (SpielCode.empty()) return;
    std::string rest = SpielCode, a, b;
    TeilAbtrennen(rest, '-', a);
    TeilAbtrennen(rest, '-', b);
    // The mask is built from the date and time parts of the game code: only when both are safe
    // may it delete files. The table identifier after them is a player's name and not used.
    if (SpielCodeSicher(a) && SpielCodeSicher(b)) {
        // Neither part can be empty here, as SpielCodeSicher refuses that; an empty b would widen
        // the prefix to every name that starts with a and an underscore.
        const std::string anfang = a + "_" + b;
        for (const char* ordner : {"spiele/", "spiele/evtspaeter/"}) {
            // With an error code the iterator does not throw for a missing folder; the loop just
            // ends. ec2 is separate so that a failed deletion does not stop the loop.
            std::error_code ec;
            for (fs::directory_iterator it(FDatenVerzeichnis + ordner, ec), ende; !ec && it != ende;
                 it.increment(ec)) {
                const std::string name = it->path().filename().string();
                std::error_code ec2;
                if (name.rfind(anfang, 0) == 0 && EndetMitDat(name) && it->is_regular_file(ec2))
                    fs::remove(it->path(), ec2);
            }
        }
    } else {
        FLog.FehlerMelden("turnierspieldateienloeschen", "Spielcode ungültig: " + SpielCode);
    }
    FInfoKanal.InfoKanalSenden(SpielCode + " Dateien löschen - Das Turnierspiel ist zu Ende.", 205);
}

}  // namespace duzo::shell
