/*
 * Keeps the seats of a networked table in step at the start of a round and carries the
 * Differenzler trump between them. Incoming messages enter through MeldungVerarbeiten, which
 * checks and stores them; the table later asks for the stored values by round. The random suit has
 * to come before its deal: it waits in FZufallOffen until DealDerRunde binds it to a round, and
 * that call also sets the round for which chosen trumps are accepted. Refused messages are counted
 * and logged.
 */
#include "duzo/network/netzrunden.h"

#include <string_view>

#include "duzo/network/abweisung.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

namespace {

std::string_view OhneLeerzeichen(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "KARTE_R" + round + "_A" + cards played + "=" + suit digit + rank digit.
bool IstKartenZeile(std::string_view z) {
    constexpr std::string_view kAnfang = "KARTE_R";
    if (z.substr(0, kAnfang.size()) != kAnfang) return false;
    z.remove_prefix(kAnfang.size());
    const std::size_t a = z.find("_A"), g = z.find('=');
    // The "=" must follow "_A", or the length g - a - 2 of the count field would wrap around.
    // "KARTE_R12_A7=25" splits into round 12, 7 cards played and card 25 (suit 2, rank 5).
    if (a == std::string_view::npos || g == std::string_view::npos || g < a) return false;
    const long long runde = ZahlOder(z.substr(0, a), -1);
    const long long gespielt = ZahlOder(z.substr(a + 2, g - a - 2), -1);
    const std::string_view karte = z.substr(g + 1);
    return runde >= 1 && runde <= 999 && gespielt >= 0 && gespielt <= 35 && karte.size() == 2 &&
           karte[0] >= '0' && karte[0] <= '3' && karte[1] >= '0' && karte[1] <= '8';
}

}  // namespace

void TNetzRunden::Abweisen(const NEWmeldtype& m, const std::string& grund) {
    ++Abgewiesen;
    U.InfoKanalSenden(AbweisungsText(m, grund), 140);
}

bool TNetzRunden::MeldungVerarbeiten(const NEWmeldtype& m) {
    switch (m.M) {
        case MeldungSpielUndRunde:
            SpielUndRundeEmpfangen(m);
            return true;
        case MeldungZufallsTrumpf:
            ZufallsTrumpfEmpfangen(m);
            return true;
        case MeldungDiffTrumpf:
            DiffTrumpfEmpfangen(m);
            return true;
        case 68: {
            // A client's deal of a round from the organiser (the deal's own handler takes it too).
            if (T.IstServer() || m.V != TTcp::ServerSitz) return false;
            const std::size_t r = m.ARG.find("RUNDE=");
            if (r == std::string::npos) return false;
            const std::size_t ende = m.ARG.find(' ', r);
            const long long runde =
                ZahlOder(std::string_view(m.ARG).substr(
                             r + 6, ende == std::string::npos ? std::string::npos : ende - r - 6),
                         -1);
            if (runde >= 1) DealDerRunde(static_cast<int>(runde));
            // Not consumed, so the deal still reaches the handler that stores its text.
            return false;
        }
        case MeldungWort:
            if (m.ARG.rfind("KAS", 0) != 0) return false;
            KartenKontrolleEmpfangen(m);
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------- game and round

void TNetzRunden::SendeSpielUndRunde(int spielNummer, int runde) {
    if (!T.IstNetzSpiel() || !IstSitz(T.EigenerSitz)) return;
    // Game and last round digit in one number: game 12, round 23 gives 123. NichtGleich builds the
    // same number to compare with.
    SpielUndRunde[static_cast<std::size_t>(T.EigenerSitz)] = spielNummer * 10 + RundenFach(runde);
    std::string nummer = std::to_string(spielNummer);
    // The padding puts the round at column 14, where SpielUndRundeEmpfangen cuts the text.
    if (nummer.size() < 14) nummer.append(14 - nummer.size(), ' ');
    T.SendenAnAlle(MeldungSpielUndRunde, nummer + std::to_string(runde));
}

void TNetzRunden::SpielUndRundeEmpfangen(const NEWmeldtype& m) {
    if (!IstSitz(m.V) || m.ARG.size() < 15) return Abweisen(m, "Form");
    const long long spiel = ZahlOder(OhneLeerzeichen(std::string_view(m.ARG).substr(0, 14)), -1);
    const long long runde = ZahlOder(OhneLeerzeichen(std::string_view(m.ARG).substr(14)), -1);
    // The upper limit keeps spiel * 10 + 9 well inside an int before the cast below.
    if (spiel < 0 || spiel > 99999 || runde < 0) return Abweisen(m, "Zahl");
    // Each seat reports for itself: the message carries the sender's seat.
    SpielUndRunde[static_cast<std::size_t>(m.V)] = static_cast<int>(spiel * 10 + runde % 10);
}

std::vector<int> TNetzRunden::NichtGleich(int spielNummer, int runde) const {
    std::vector<int> sitze;
    const int soll = spielNummer * 10 + RundenFach(runde);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // A seat without a connection cannot report, so it must not hold up the first card. A
        // connected seat that has sent nothing still has -1, which equals no valid game and round,
        // and is therefore listed.
        if (sitz == T.EigenerSitz || !T.IstSitzVerbunden(sitz)) continue;
        if (SpielUndRunde[static_cast<std::size_t>(sitz)] != soll) sitze.push_back(sitz);
    }
    return sitze;
}

// ---------------------------------------------------------------------------- Differenzler trump

void TNetzRunden::SendeZufallsStart(int farbe) {
    if (!T.IstNetzSpiel() || !T.IstServer() || farbe < 0 || farbe > 3) return;
    // Kept here as well, so that the organiser's own DealDerRunde binds the same suit the clients
    // receive.
    FZufallOffen = farbe;
    T.SendenAnAlle(MeldungZufallsTrumpf, std::to_string(farbe));
}

void TNetzRunden::ZufallsTrumpfEmpfangen(const NEWmeldtype& m) {
    const std::string grund = OrganisatorRegelGrund(T, m);
    if (!grund.empty()) return Abweisen(m, grund);
    const long long farbe = ZahlOder(m.ARG, -1);
    if (farbe < 0 || farbe > 3) return Abweisen(m, "Farbe");
    FZufallOffen = static_cast<int>(farbe);
}

void TNetzRunden::DealDerRunde(int runde) {
    FDealRunde = runde;
    // Rounds ten apart share a slot, so the whole round is stored with the suit and compared on
    // reading: once round 13 is bound, ZufallsTrumpf(3) gives -1.
    FZufall[static_cast<std::size_t>(RundenFach(runde))] = {runde, FZufallOffen, 0};
    // Cleared so that a later deal without a suit of its own gets -1 and not this one.
    FZufallOffen = -1;
}

int TNetzRunden::ZufallsTrumpf(int runde) const {
    const TRundenWert& z = FZufall[static_cast<std::size_t>(RundenFach(runde))];
    return z.Runde == runde ? z.Wert : -1;
}

void TNetzRunden::SendeDiffTrumpf(int position, int trumpf) {
    if (!T.IstNetzSpiel() || !IstSitz(position) || trumpf < 0 || trumpf > 5) return;
    // The position is not sent: receivers file the trump under the sender's seat.
    T.SendenAnAlle(MeldungDiffTrumpf, std::to_string(trumpf));
}

void TNetzRunden::DiffTrumpfEmpfangen(const NEWmeldtype& m) {
    if (!IstSitz(m.V)) return Abweisen(m, "Sitz");
    const long long trumpf = ZahlOder(m.ARG, -1);
    if (trumpf < 0 || trumpf > 5) return Abweisen(m, "Trumpf");
    // Before the first deal there is no round the trump could belong to.
    if (FDealRunde < 1) return Abweisen(m, "Runde");
    // Kept by the sender's seat; whose trump it is the table asks for (DiffTrumpf).
    TRundenWert& w = FDiffTrumpf[static_cast<std::size_t>(m.V)];
    // The first trump from a seat stands for the round. The next deal changes FDealRunde, which
    // frees the entry without clearing it.
    if (w.Runde == FDealRunde) return Abweisen(m, "zweiter Trumpf");
    w = {FDealRunde, static_cast<int>(trumpf), m.V};
}

int TNetzRunden::DiffTrumpf(int runde, int position) const {
    // 9 means that no trump came; position 1 is this program's own and has no remote line to read
    // from.
    if (!IstSitz(position) || position == 1) return 9;
    // From the trump maker's own line, or from the organiser for a seat no program sits at.
    const int sitz = T.PositionSitz[static_cast<std::size_t>(position)];
    if (!IstSitz(sitz)) return 9;
    const bool fremd = sitz != TTcp::ServerSitz && !T.IstSitzVerbunden(sitz);
    const TRundenWert& w = FDiffTrumpf[static_cast<std::size_t>(fremd ? TTcp::ServerSitz : sitz)];
    return w.Runde == runde ? w.Wert : 9;
}

// ---------------------------------------------------------------------------- control copy

void TNetzRunden::SendeKartenKontrolle(const std::string& zeile) {
    if (!T.IstNetzSpiel() || T.IstServer() || !IstKartenZeile(zeile)) return;
    T.Senden(TTcp::ServerSitz, MeldungWort, "KAS" + zeile);
}

void TNetzRunden::KartenKontrolleEmpfangen(const NEWmeldtype& m) {
    if (!T.IstServer()) return Abweisen(m, "Rolle");
    // Drops the "KAS" that SendeKartenKontrolle put in front; the rest must pass the same form
    // check as before sending.
    const std::string zeile = m.ARG.substr(3);
    if (!IstKartenZeile(zeile)) return Abweisen(m, "Form");
    U.KartenKontrolleMerken(zeile);
}

}  // namespace duzo::network
