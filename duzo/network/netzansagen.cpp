// The networked game's decisions of the other kinds: the Differenzler announcements, which the
// organiser collects and publishes once every seat has announced; the Coiffeurjass choices of a
// 3x3 row's thirds and of a Riesenslalom, made by the seat that leads; the Sticheln bids, trick
// announcements and trump, and the round each seat reached before the bidding.

#include <algorithm>
#include <string>

#include "duzo/network/netzspiel.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

namespace {
// Values of U.Modus() that the handlers below compare with before they take a message for that
// game.
constexpr int kDifferenzler = 0, kSticheln = 1;
// The one bid outside 1 to 9 that sender and receiver both let through.
constexpr int kPasst = 16;
// The two permitted starts of a Riesenslalom; kUndenufe is also the highest trump value accepted
// in Sticheln.
constexpr int kObenabe = 4, kUndenufe = 5;

// The remainder keeps the sign of a negative number in C++, so 2 is added: round -1 gives 1, not
// -1, and the result can serve as an array index.
int Paritaet(int runde) {
    return ((runde % 2) + 2) % 2;
}
}  // namespace

// ---------------------------------------------------------------------------- Differenzler

void TNetzSpiel::SendeDiffAnsage(int position, int ansage) {
    // Positions are this program's view of the table, seats are the same for all programs, so the
    // wire carries the seat. Seat 3 announcing 57 sends "357". A client sends its number to the
    // organiser and stores nothing here; the organiser enters its own directly and checks whether
    // the round is complete.
    if (!T.IstNetzSpiel() || !IstSitz(position) || !LokalePosition(position) || ansage < 0 || ansage > 157)
        return;
    const int sitz = T.PositionSitz[position];
    if (!IstSitz(sitz)) return;
    if (!T.IstServer()) {
        T.Senden(TTcp::ServerSitz, MeldungDiffAnsageAnServer, std::to_string(sitz) + std::to_string(ansage));
        return;
    }
    FDiffEingang[position] = ansage;
    DiffAnsagenPruefen();
}

void TNetzSpiel::DiffAnsagenZuruecksetzen() {
    // -1 means not announced yet; 0 would not do, since it is a valid announcement.
    FDiffEingang.fill(-1);
}

// Organiser: a client's announcement for its own seat, once per round.
void TNetzSpiel::DiffAnsageAnServerEmpfangen(const NEWmeldtype& m) {
    if (!T.IstServer()) return;
    const std::string& a = m.ARG;
    if (a.size() < 2 || U.Modus() != kDifferenzler) return Abweisen(m, "Form");
    const long long sitz = a[0] - '0';
    // The seat in the text must be the seat the message came from, so a client cannot announce for
    // somebody else.
    if (!IstSitz(sitz) || sitz != m.V) return Abweisen(m, "Sitz");
    // An unreadable number turns into -1 and is refused by the range check.
    const long long ansage = ZahlOder(std::string_view(a).substr(1, 5), -1);
    if (ansage < 0 || ansage > 157) return Abweisen(m, "Ansage");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4 || LokalePosition(p)) return Abweisen(m, "Position");
    if (FDiffEingang[p] >= 0) return Abweisen(m, "zweite Ansage");
    FDiffEingang[p] = static_cast<int>(ansage);
    DiffAnsagenPruefen();
}

// Runs after each entry on the organiser. While somebody is missing it refreshes the waiting text
// and stops; with the last entry it publishes the announcements, clears the collection and
// releases the round.
void TNetzSpiel::DiffAnsagenPruefen() {
    if (!T.IstServer()) return;
    std::string namen;
    int fehlend = 0;
    for (int p = 1; p <= 4; ++p) {
        // The seats no program sits at announce through the organiser's computer.
        if (p != 1 && !T.IstPositionVerbunden(p)) {
            // Asked again on each pass, so a seat whose line has dropped meanwhile is filled in,
            // and an announcement it had already sent is replaced.
            FDiffEingang[p] = U.ComputerDiffAnsage(p);
            continue;
        }
        if (FDiffEingang[p] < 0) {
            namen += (namen.empty() ? "" : ", ") + U.PositionsName(p);
            ++fehlend;
        } else {
            U.DiffAblaufcode(p, FDiffEingang[p]);
        }
    }
    if (fehlend > 0) {
        const std::string text =
            (fehlend == 1 ? "Wir warten auf die Ansage von " : "Wir warten auf die Ansagen von ") + namen +
            ".";
        // The other programs get the text behind the mark "DA"; the organiser's own box shows it
        // without.
        T.SendenAnAlle(MeldungStatusText, "DA" + text);
        U.StatusBox(text);
        return;
    }
    // Copied before the collection is cleared below; publishing and the local steps work from this
    // copy.
    FDiffAnsagen = FDiffEingang;
    for (int p = 1; p <= 4; ++p) {
        const int sitz = T.PositionSitz[p];
        if (IstSitz(sitz))
            T.SendenAnAlle(MeldungDiffAnsage, std::to_string(sitz) + std::to_string(FDiffAnsagen[p]));
    }
    // The next announcement of a seat is the next round's.
    DiffAnsagenZuruecksetzen();
    const bool ganzOffen = U.DiffGanzOffen(), bonus = U.DiffBonusregel();
    // Goes out after the announcements so that the release follows the numbers it belongs to. The
    // two digits are the flags in fixed order: "10" is fully open without the bonus rule.
    T.SendenAnAlle(MeldungAlleAngesagt, std::string(ganzOffen ? "1" : "0") + (bonus ? "1" : "0"));
    for (int p = 1; p <= 4; ++p) {
        U.DiffAblaufcode(p, FDiffAnsagen[p]);
        if (!LokalePosition(p)) U.DiffAnsageUebernehmen(p, FDiffAnsagen[p]);
    }
    U.AlleAngesagt(ganzOffen, bonus);
}

// A published announcement: only the organiser publishes, and only for a seat of another program.
void TNetzSpiel::DiffAnsageEmpfangen(const NEWmeldtype& m) {
    // The organiser took these values over when it published them, so here it ignores the message
    // without counting it as refused.
    if (T.IstServer()) return;
    const std::string& a = m.ARG;
    if (m.V != TTcp::ServerSitz) return Abweisen(m, "Sitz");
    if (a.size() < 2 || U.Modus() != kDifferenzler) return Abweisen(m, "Form");
    const long long sitz = a[0] - '0';
    const long long ansage = ZahlOder(std::string_view(a).substr(1, 5), -1);
    if (!IstSitz(sitz) || ansage < 0 || ansage > 157) return Abweisen(m, "Ansage");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4) return Abweisen(m, "Position");
    FDiffAnsagen[p] = static_cast<int>(ansage);
    // The own announcement stands as entered.
    if (!LokalePosition(p)) U.DiffAnsageUebernehmen(p, static_cast<int>(ansage));
}

void TNetzSpiel::AlleAngesagtEmpfangen(const NEWmeldtype& m) {
    if (T.IstServer()) return;
    if (m.V != TTcp::ServerSitz) return Abweisen(m, "Sitz");
    if (U.Modus() != kDifferenzler) return Abweisen(m, "Spiel");
    // A text without both flags falls back on this program's own settings.
    const bool flaggen = m.ARG.size() >= 2;
    U.AlleAngesagt(flaggen ? m.ARG[0] == '1' : U.DiffGanzOffen(),
                   flaggen ? m.ARG[1] == '1' : U.DiffBonusregel());
}

// ---------------------------------------------------------------------------- Coiffeurjass

bool TNetzSpiel::VomSitz(const TWahl& w, int position) const {
    // Whether a stored choice may count for this position: it came from the position's seat or
    // from the organiser. The position indexes an array, so callers check it first.
    return w.Sitz == T.PositionSitz[position] || w.Sitz == TTcp::ServerSitz;
}

// The wire carries just the parity of the round, so the round is rebuilt from the table's: at
// round 6, parity 0 means round 6 and parity 1 means round 7. This lets a choice arrive from a
// program that is one round ahead.
int TNetzSpiel::RundeDerParitaet(int paritaet) {
    const int runde = U.Runde();
    return Paritaet(runde) == paritaet ? runde : runde + 1;
}

// Trump 12 for the second third of an odd round travels as "12&21". Third and parity take one
// character apiece, and the receiver's length check depends on that.
void TNetzSpiel::SendeDreiMalDrei(int runde, int drittel, int trumpf) {
    if (!T.IstNetzSpiel() || drittel < 1 || drittel > 3 || trumpf < 0 || trumpf > 18) return;
    T.SendenAnAlle(MeldungDreiMalDrei,
                   std::to_string(trumpf) + "&" + std::to_string(drittel) + std::to_string(Paritaet(runde)));
}

void TNetzSpiel::DreiMalDreiEmpfangen(const NEWmeldtype& m) {
    const std::string& a = m.ARG;
    const std::size_t und = a.find('&');
    if (und == std::string::npos || a.size() != und + 3) return Abweisen(m, "Form");
    const long long trumpf = ZahlOder(std::string_view(a).substr(0, und), -1);
    const int drittel = a[und + 1] - '0', paritaet = a[und + 2] - '0';
    if (trumpf < 0 || trumpf > 18 || drittel < 1 || drittel > 3 || paritaet < 0 || paritaet > 1)
        return Abweisen(m, "Form");
    if (!IstSitz(m.V) || m.V == T.EigenerSitz) return Abweisen(m, "Sitz");
    const int runde = RundeDerParitaet(paritaet);
    // There is one slot per parity and third. An entry of an older round is overwritten, while a
    // second choice for the same round is refused and the first stands.
    if (FDreiMalDrei[paritaet][drittel - 1].Runde == runde) return Abweisen(m, "zweite Wahl");
    FDreiMalDrei[paritaet][drittel - 1] = {runde, m.V, static_cast<int>(trumpf), 0};
}

// Gives 9 when there is no choice to use. Rounds of equal parity share a slot, so the stored round
// must match exactly or an old choice would be taken for the present one.
int TNetzSpiel::DreiMalDrei(int runde, int drittel, int position) const {
    if (drittel < 1 || drittel > 3 || !IstSitz(position)) return 9;
    const TWahl& w = FDreiMalDrei[Paritaet(runde)][drittel - 1];
    if (w.Runde != runde) return 9;
    // Only the line of the seat that leads the third (or the organiser for its seats) chooses.
    return VomSitz(w, position) ? w.Wert : 9;
}

// Start 4 with change 3 in an odd round travels as "4&31"; the limit of 9 keeps the change to one
// digit.
void TNetzSpiel::SendeRiesenslalom(int runde, int start, int wechsel) {
    if (!T.IstNetzSpiel() || (start != kObenabe && start != kUndenufe) || wechsel < 0 || wechsel > 9) return;
    T.SendenAnAlle(MeldungRiesenslalom,
                   std::to_string(start) + "&" + std::to_string(wechsel) + std::to_string(Paritaet(runde)));
}

void TNetzSpiel::RiesenslalomEmpfangen(const NEWmeldtype& m) {
    const std::string& a = m.ARG;
    const std::size_t und = a.find('&');
    if (und == std::string::npos || a.size() != und + 3) return Abweisen(m, "Form");
    const long long start = ZahlOder(std::string_view(a).substr(0, und), -1);
    const int wechsel = a[und + 1] - '0', paritaet = a[und + 2] - '0';
    if ((start != kObenabe && start != kUndenufe) || wechsel < 0 || wechsel > 9 || paritaet < 0 ||
        paritaet > 1)
        return Abweisen(m, "Form");
    if (!IstSitz(m.V) || m.V == T.EigenerSitz) return Abweisen(m, "Sitz");
    const int runde = RundeDerParitaet(paritaet);
    if (FRiesenslalom[paritaet].Runde == runde) return Abweisen(m, "zweite Wahl");
    FRiesenslalom[paritaet] = {runde, m.V, static_cast<int>(start), wechsel};
}

// The outputs are written on success alone; after false, start and wechsel still hold what the
// caller put there.
bool TNetzSpiel::Riesenslalom(int runde, int position, int& start, int& wechsel) const {
    const TWahl& w = FRiesenslalom[Paritaet(runde)];
    if (w.Runde != runde || !IstSitz(position)) return false;
    if (!VomSitz(w, position)) return false;
    start = w.Wert;
    wechsel = w.Wechsel;
    return true;
}

// ---------------------------------------------------------------------------- Sticheln

void TNetzSpiel::SendeGebot(int position, int gebot, int runde) {
    // A bid of 7 by seat 2 in round 5 travels as "2&7&5", a pass as "2&16&5". The separators are
    // needed because the bid can have two digits.
    if (!T.IstNetzSpiel() || !IstSitz(position) || !LokalePosition(position)) return;
    if (gebot != kPasst && (gebot < 1 || gebot > 9)) return;
    T.SendenAnAlle(MeldungGebot, std::to_string(T.PositionSitz[position]) + "&" + std::to_string(gebot) +
                                     "&" + std::to_string(runde));
}

// A bid counts from its own seat's line, for the table's round.
void TNetzSpiel::GebotEmpfangen(const NEWmeldtype& m) {
    std::string rest = m.ARG;
    const std::size_t a = rest.find('&');
    // Without a first separator the second search is skipped, and b then reports the bad form for
    // both cases.
    const std::size_t b = a == std::string::npos ? a : rest.find('&', a + 1);
    if (b == std::string::npos || U.Modus() != kSticheln) return Abweisen(m, "Form");
    const long long sitz = ZahlOder(std::string_view(rest).substr(0, a), -1);
    const long long gebot =
        ZahlOder(std::string_view(rest).substr(a + 1, std::min<std::size_t>(b - a - 1, 5)), -1);
    const long long runde = ZahlOder(std::string_view(rest).substr(b + 1), -1);
    if (!IstSitz(sitz) || !DarfFuer(m, static_cast<int>(sitz))) return Abweisen(m, "Sitz");
    if (gebot != kPasst && (gebot < 1 || gebot > 9)) return Abweisen(m, "Gebot");
    // The full round number travels here, so a bid from an earlier or later round is refused
    // instead of being read as the current one.
    if (runde != U.Runde()) return Abweisen(m, "Runde");
    const int p = T.SitzPosition[sitz];
    if (p < 1 || p > 4 || LokalePosition(p)) return Abweisen(m, "Position");
    U.StichelnGebot(p, Paritaet(static_cast<int>(runde)), static_cast<int>(gebot));
}

void TNetzSpiel::SendeSticheAnsage(int position, int ansage) {
    // The limit of 9 keeps the text at two characters, the exact length StichelnZiffern asks for.
    if (!T.IstNetzSpiel() || !IstSitz(position) || !LokalePosition(position) || ansage < 0 || ansage > 9)
        return;
    T.SendenAnAlle(MeldungSticheAnsage, std::to_string(T.PositionSitz[position]) + std::to_string(ansage));
}

// Seat digit and value digit of a Sticheln decision from the seat's own line (or the organiser)
// for a position of another program: its position, or 0 when refused.
int TNetzSpiel::StichelnZiffern(const NEWmeldtype& m, int hoechstens, int& wert) {
    const std::string& a = m.ARG;
    if (a.size() != 2 || U.Modus() != kSticheln) {
        Abweisen(m, "Form");
        return 0;
    }
    const int sitz = a[0] - '0';
    // Written before the checks are done, so the caller may use it only when the returned position
    // is not 0.
    wert = a[1] - '0';
    // Looks the position up for a valid seat alone, since the seat digit is an array index;
    // otherwise p is 0. The first reason that applies below is the one reported.
    const int p = IstSitz(sitz) ? T.SitzPosition[sitz] : 0;
    const char* grund = !IstSitz(sitz) || !DarfFuer(m, sitz)  ? "Sitz"
                        : wert < 0 || wert > hoechstens       ? "Wert"
                        : p < 1 || p > 4 || LokalePosition(p) ? "Position"
                                                              : nullptr;
    if (grund) {
        Abweisen(m, grund);
        return 0;
    }
    return p;
}

void TNetzSpiel::SticheAnsageEmpfangen(const NEWmeldtype& m) {
    int ansage = 0;
    if (const int p = StichelnZiffern(m, 9, ansage)) U.SticheAnsageUebernehmen(p, ansage);
}

void TNetzSpiel::SendeTrumpfWahl(int position, int trumpf) {
    if (!T.IstNetzSpiel() || !IstSitz(position) || !LokalePosition(position) || trumpf < 0 || trumpf > 5)
        return;
    T.SendenAnAlle(MeldungTrumpf, std::to_string(T.PositionSitz[position]) + std::to_string(trumpf));
}

void TNetzSpiel::TrumpfEmpfangen(const NEWmeldtype& m) {
    int trumpf = 0;
    if (const int p = StichelnZiffern(m, kUndenufe, trumpf)) U.SticheTrumpfUebernehmen(p, trumpf);
}

// Game number and last digit of the round in one value: game 3, round 12 gives 32. The same round
// of another game thus compares as different, and a negative round still yields a digit from 0 to
// 9.
int TNetzSpiel::RundenWert(int runde) {
    return U.NetzSpielNummer() * 10 + ((runde % 10) + 10) % 10;
}

void TNetzSpiel::SendeRundenStand(int runde) {
    if (!T.IstNetzSpiel() || !IstSitz(T.EigenerSitz)) return;
    // The own entry has to stand before the text is built, because WartenAufBietenText stays
    // silent until the own seat has reached the round.
    FRundenStand[T.EigenerSitz] = RundenWert(runde);
    T.SendenAnAlle(MeldungRundenStand, std::to_string(RundenWert(runde)));
    WartenAufBietenText(runde);
}

void TNetzSpiel::RundenStandEmpfangen(const NEWmeldtype& m) {
    const long long wert = ZahlOder(m.ARG, -1);
    if (!IstSitz(m.V) || wert < 0) return Abweisen(m, "Form");
    // Stored without comparing it with the table's round: a seat may be ahead of this program, and
    // AlleRundeGleich compares later.
    FRundenStand[m.V] = static_cast<int>(wert);
    WartenAufBietenText(U.Runde());
}

// Tells whether the bidding may begin: this program and the connected positions must have reported
// exactly this game and round. Positions without a line are passed over, since no report will come
// from them; outside a network game there is nobody to wait for.
bool TNetzSpiel::AlleRundeGleich(int runde) {
    if (!T.IstNetzSpiel()) return true;
    for (int p = 1; p <= 4; ++p) {
        const int sitz = T.PositionSitz[p];
        if ((p == 1 || T.IstPositionVerbunden(p)) && IstSitz(sitz) && FRundenStand[sitz] != RundenWert(runde))
            return false;
    }
    return true;
}

void TNetzSpiel::WartenAufBietenText(int runde) {
    if (!T.IstNetzSpiel() || U.Modus() != kSticheln || !IstSitz(T.EigenerSitz)) return;
    const int jetzt = RundenWert(runde);
    // Compares the round digit alone, without the game number.
    if (FRundenStand[T.EigenerSitz] % 10 != jetzt % 10) return;
    std::string namen;
    int fehlend = 0;
    for (int p = 2; p <= 4; ++p) {
        const int sitz = T.PositionSitz[p];
        if (!T.IstPositionVerbunden(p) || !IstSitz(sitz) || FRundenStand[sitz] == jetzt) continue;
        namen += (namen.empty() ? "" : ", ") + T.SitzNamen[sitz];
        ++fehlend;
    }
    // With all three others still missing, the box keeps its present text.
    if (fehlend > 2) return;
    const int amZug = U.AmZug();
    const std::string beginnt =
        (IstSitz(amZug) ? U.PositionsName(amZug) : std::string()) + " beginnt mit dem Bieten.";
    U.StatusBox(fehlend > 0 ? "Warten auf " + namen + ". " + beginnt : beginnt);
}

}  // namespace duzo::network
