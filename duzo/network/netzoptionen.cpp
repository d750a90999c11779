/*
 * Passes the table's rule settings, the best-of stand and the abort of a game between the programs
 * at the table. Outgoing calls turn a setting into a short text, and rules and stand are sent by
 * the organiser alone. Incoming messages are sorted by kind, checked for their origin, read field
 * by field and handed to the table window through U. Refusals are counted and reported in one
 * place, and a refused message leaves the settings untouched.
 */
#include "duzo/network/netzoptionen.h"

#include <string_view>

#include "duzo/network/abweisung.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

namespace {

// A rule's text on the wire: no line ends, no longer than the rule needs.
std::string Kurz(std::string_view text, std::size_t laenge) {
    // Line ends and null characters are dropped before the cut, so they do not use up the
    // permitted length.
    std::string s;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') s += c;
    if (s.size() > laenge) s.resize(laenge);
    return s;
}

// The digit at index i is "1".
bool Eins(std::string_view text, std::size_t i) {
    // A place beyond the end reads as off, so a shorter text switches the missing options off.
    return i < text.size() && text[i] == '1';
}

// The text before the first "&" and the rest after it.
std::pair<std::string_view, std::string_view> Abtrennen(std::string_view text) {
    // Without a separator the rest is empty, so reading on yields empty fields instead of failing.
    // The views point into the caller's text, which has to outlive them.
    const std::size_t a = text.find('&');
    if (a == std::string_view::npos) return {text, {}};
    return {text.substr(0, a), text.substr(a + 1)};
}

}  // namespace

void TNetzOptionen::Abweisen(const NEWmeldtype& m, const std::string& grund) {
    ++Abgewiesen;
    U.InfoKanalSenden(AbweisungsText(m, grund), 140);
}

// Reports the refusal itself, so the callers just return on false.
bool TNetzOptionen::VomOrganisator(const NEWmeldtype& m) {
    const std::string grund = OrganisatorRegelGrund(T, m);
    if (!grund.empty()) Abweisen(m, grund);
    return grund.empty();
}

// True means the message belongs here, even if it was refused; false leaves it to another handler.
bool TNetzOptionen::MeldungVerarbeiten(const NEWmeldtype& m) {
    switch (m.M) {
        case MeldungSchellenOption:
        case MeldungTurnierCoiffeur:
        case MeldungCoiffZeitLimite:
        case MeldungMoloWeisen:
        case MeldungDiffModus:
        case MeldungRegelOptionen:
            RegelEmpfangen(m);
            return true;
        case MeldungBestOfStand:
            BestOfEmpfangen(m);
            return true;
        case MeldungSpielAbgebrochen: {
            // A seat ends the game for itself and the table; the link checked that it came on
            // that seat's own line.
            const int p = IstSitz(m.V) ? T.SitzPosition[m.V] : 0;
            // A seat outside the table gives position 0 and is refused like a message under the
            // own seat.
            if (p < 1 || p > 4 || m.V == T.EigenerSitz) {
                Abweisen(m, "Sitz");
                return true;
            }
            U.SpielAbgebrochen(U.PositionsName(p));
            return true;
        }
        case MeldungWort: {
            if (m.ARG.size() < 3) return false;
            const std::string wort = m.ARG.substr(0, 3);
            // Other words share this message kind, so they are passed on and not counted as
            // refused.
            if (wort != "HII" && wort != "SID" && wort != "KWW") return false;
            WortEmpfangen(m, wort, m.ARG.substr(3));
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------- rules

bool TNetzOptionen::SendeOption(int meldung, const std::string& text) {
    // True says that the kind is known, not that something was sent: a client's call, or one
    // outside a network game, ends quietly.
    switch (meldung) {
        case MeldungSchellenOption:
        case MeldungMoloWeisen:
        case MeldungDiffModus:
        case MeldungCoiffZeitLimite:
        case MeldungTurnierCoiffeur:
        case MeldungRegelOptionen:
            if (T.IstNetzSpiel() && T.IstServer())
                T.SendenAnAlle(static_cast<std::uint8_t>(meldung), Kurz(text, 10));
            return true;
        case MeldungSpielAbgebrochen:
            SendeSpielAbgebrochen();
            return true;
        case MeldungBestOfStand: {
            // The table window's stand by table position: games, four wins, the match-over flag.
            std::string_view rest = text;
            long long felder[6] = {};
            for (auto& f : felder) {
                const auto [feld, weiter] = Abtrennen(rest);
                // Missing fields become 0. "5&2&1&0&1&0" means matches of 5 games, wins 2, 1, 0
                // and 1 for positions 1 to 4, and a match still running.
                f = ZahlOder(feld, 0);
                rest = weiter;
            }
            TBestOfStand stand;
            stand.SpieleProMatch = static_cast<int>(felder[0]);
            for (int p = 1; p <= 4; ++p) stand.Siege[p] = static_cast<int>(felder[p]);
            stand.MatchZuEnde = felder[5] == 1;
            SendeBestOfStand(stand);
            return true;
        }
        case MeldungWort: {
            const std::string wort = text.substr(0, 3);
            if (wort != "HII" && wort != "SID" && wort != "KWW") return false;
            // The Weis choice rules travel as a control message.
            if (T.IstNetzSpiel() && T.IstServer()) T.SendenAnAlle(MeldungWort, Kurz(text, 12), wort == "KWW");
            return true;
        }
        default:
            return false;
    }
}

void TNetzOptionen::RegelEmpfangen(const NEWmeldtype& m) {
    if (!VomOrganisator(m)) return;
    const std::string_view a = m.ARG;
    switch (m.M) {
        case MeldungSchellenOption:
            U.SchellenOption(a == "1");
            return;
        case MeldungTurnierCoiffeur:
            U.TurnierCoiffeurOptionen(Eins(a, 0), Eins(a, 1), Eins(a, 2));
            return;
        case MeldungCoiffZeitLimite: {
            const long long sek = ZahlOder(a, 0);
            // A limit outside 0 to 600 becomes 0 and is not cut to the nearest bound: 700 gives 0,
            // not 600.
            U.CoiffZeitLimite(sek < 0 || sek > 600 ? 0 : static_cast<int>(sek));
            return;
        }
        case MeldungMoloWeisen:
            U.InfoKanalSenden(std::string("Server sendet, ob Weisen erlaubt ist : ") + (a == "1" ? "1" : "0"),
                              0);
            U.MoloWeisen(a == "1");
            return;
        case MeldungDiffModus: {
            const long long modus = ZahlOder(a, 0);
            U.DiffModus(modus >= 0 && modus <= 3 ? static_cast<int>(modus) : 0);
            return;
        }
        case MeldungRegelOptionen:
            if (a.empty()) return Abweisen(m, "Form");
            // The second argument tells whether the text carried all three digits; after a lone
            // "1" it is false, and so are the two options behind it.
            U.RegelOptionen(Eins(a, 0), a.size() >= 3, Eins(a, 1), Eins(a, 2));
            return;
        default:
            return;
    }
}

void TNetzOptionen::WortEmpfangen(const NEWmeldtype& m, const std::string& wort, const std::string& daten) {
    if (!VomOrganisator(m)) return;
    if (wort == "HII") {
        // A shorter text changes nothing.
        if (daten.size() >= 2) U.HandjassOptionen(Eins(daten, 0), Eins(daten, 1));
        return;
    }
    // Both words carry two fields, so "1&0" switches the first on and the second off; a missing
    // second field counts as off.
    const auto [erstes, rest] = Abtrennen(daten);
    const auto zweites = Abtrennen(rest).first;
    if (wort == "SID")
        U.SidiOptionen(erstes == "1", zweites == "1");
    else
        U.WeisRegeln(erstes == "1", zweites == "1");
}

// ---------------------------------------------------------------------------- best of, abort

void TNetzOptionen::SendeBestOfStand(const TBestOfStand& stand) {
    // Wins are kept by position but sent in seat order, because positions differ from program to
    // program. The receiver maps them back to its own positions. A seat without a position sends
    // 0, so the number of fields stays the same.
    if (!T.IstNetzSpiel() || !T.IstServer()) return;
    std::string text = std::to_string(stand.SpieleProMatch) + "&";
    for (int sitz = 1; sitz <= 4; ++sitz) {
        const int p = T.SitzPosition[sitz];
        text += std::to_string(p >= 1 && p <= 4 ? stand.Siege[p] : 0) + "&";
    }
    text += std::string(stand.MatchZuEnde ? "1" : "0") + "&";
    T.SendenAnAlle(MeldungBestOfStand, text);
}

void TNetzOptionen::BestOfEmpfangen(const NEWmeldtype& m) {
    if (!VomOrganisator(m)) return;
    std::string_view rest = m.ARG;
    long long felder[6] = {};
    for (auto& f : felder) {
        const auto [feld, weiter] = Abtrennen(rest);
        // Unlike on the sending side, a missing number becomes -1, so a text without its wins
        // fails the range check.
        f = ZahlOder(feld, -1);
        rest = weiter;
    }
    // A match of 1 to 99 games, wins no more than that.
    if (felder[0] < 1 || felder[0] > 99) return Abweisen(m, "Form");
    TBestOfStand stand;
    stand.SpieleProMatch = static_cast<int>(felder[0]);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        const long long siege = felder[sitz];
        const int p = T.SitzPosition[sitz];
        // A refusal in the middle of the loop does no harm to the shown stand: the values sit in a
        // local copy that is handed over after the last check.
        if (siege < 0 || siege > felder[0]) return Abweisen(m, "Form");
        if (p >= 1 && p <= 4) stand.Siege[p] = static_cast<int>(siege);
    }
    stand.MatchZuEnde = felder[5] == 1;
    U.BestOfStand(stand);
}

void TNetzOptionen::SendeSpielAbgebrochen() {
    // The text stays empty because the receiver tells who aborted from the seat the message came
    // from.
    if (T.IstNetzSpiel()) T.SendenAnAlle(MeldungSpielAbgebrochen, "");
}

}  // namespace duzo::network
