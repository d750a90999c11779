/*
 * Runs the bidding of a Sidi Barrani round and scores the played round against its contract. The
 * auction keeps each seat's last bid, the list of bids and the contract per round, while the
 * running bid number and the doubler are shared. Auswerten takes passes, bids and doubles alike,
 * and answers with refusal, continuation, a new deal or a contract. SidiRundeWerten takes such a
 * contract with the points played, adds the bonus, applies the closing rules and builds the totals
 * and texts. Zuruecksetzen has to come before a new bidding, since old passes and an old contract
 * would otherwise still count.
 */
#include "duzo/engine/sidibarrani.h"

#include <algorithm>

#include "common/inidatei.h"
#include "duzo/engine/regeln.h"

namespace duzo {

namespace {

std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}

int Naechster(int sitz) {
    return sitz % 4 + 1;
}
// Adding 2 before the modulo steps one seat back without going negative: seat 1 gives 3 % 4 + 1 =
// 4.
int Vorheriger(int sitz) {
    return (sitz + 2) % 4 + 1;
}

// The order of a seat's last bid when it is a real bid (its bid number + 1, so that the round's
// first bid counts too), else 0.
std::int32_t EchteNr(const TSidiBietRunde& r, int sitz) {
    const TSidiGebot& g = r.Gebote[sitz];
    return IstSidiTrumpf(g.Trumpf) && g.Punkte > 0 ? std::max(g.GebotNr, 0) + 1 : 0;
}

void Kontraktieren(TSidiBietRunde& r, int sitz, TSidiGebot gebot) {
    // The scoring finds the declaring team through this seat.
    gebot.Sitz = sitz;
    r.Kontrakt = gebot;
}

}  // namespace

void TSidiAuktion::Zuruecksetzen(std::int32_t runde) {
    TSidiBietRunde& r = Der(runde);
    for (int s = 1; s <= 4; ++s) r.Gebote[s] = TSidiGebot{};
    r.Kontrakt = TSidiGebot{};
    r.Liste.clear();
    // The number and the doubler are not kept per round, so resetting either round restarts them
    // for both.
    GebotNr = 0;
    Doppler = -1;
}

void TSidiAuktion::AllesLeeren() {
    Zuruecksetzen(0);
    Zuruecksetzen(1);
}

// With dealer 3 and two bids made, 3 + 1 + 2 = 6 wraps to seat 2. An invalid dealer counts as 4,
// so seat 1 opens.
int TSidiAuktion::SitzAmGebot(int geber) const {
    int s = (IstSitz(geber) ? geber : 4) + 1 + std::clamp<std::int32_t>(GebotNr, 0, 1'000'000) % 4;
    while (s > 4) s -= 4;
    return s;
}

// Compares running bid numbers, not points. The result 0 can mean no bid at all or just the very
// first one.
std::int32_t TSidiAuktion::HoechstesGebot(std::int32_t runde) const {
    std::int32_t h = 0;
    for (int s = 1; s <= 4; ++s) h = std::max(h, Der(runde).Gebote[s].GebotNr);
    return h;
}

TSidiGebot TSidiAuktion::Hoechstgebot(std::int32_t runde) const {
    TSidiGebot h;
    for (int s = 1; s <= 4; ++s) {
        const TSidiGebot& g = Der(runde).Gebote[s];
        // A bid must beat both 0 and the best so far, so passes and doubles drop out. Without a
        // real bid the default bid is returned, and DoppelnErlaubt then refuses because its seat
        // is not valid.
        if (IstSidiTrumpf(g.Trumpf) && g.Punkte > 0 && g.Punkte > std::max(h.Punkte, 0)) {
            h = g;
            h.Sitz = s;
        }
    }
    return h;
}

bool TSidiAuktion::DoppelnErlaubt(std::int32_t runde, int sitz) const {
    if (!IstSitz(sitz) || Der(runde).KontraktFest()) return false;
    const TSidiGebot h = Hoechstgebot(runde);
    return IstSitz(h.Sitz) && SidiTeam(h.Sitz) != SidiTeam(sitz);
}

// Each refusal comes before the first write to the round, so a refused move changes nothing.
TSidiAuswertung TSidiAuktion::Auswerten(std::int32_t runde, int geber, int a, TSidiGebot b) {
    TSidiBietRunde& r = Der(runde);
    if (!IstSitz(a) || r.KontraktFest()) return TSidiAuswertung::Abgelehnt;
    // Seat, number and double mark are set here and not taken from the caller's bid.
    b.Sitz = a;
    b.GebotNr = GebotNr;
    b.Gedoppelt = 0;
    b.Misere = b.Misere ? 1 : 0;

    // Handled before the turn check, so a double may come out of turn. It ends the bidding and
    // leaves GebotNr as it is.
    if (b.Trumpf == SidiDoppeln) {
        if (!DoppelnErlaubt(runde, a)) return TSidiAuswertung::Abgelehnt;
        const std::int32_t d = b.GebotNr + 1;
        const std::int32_t n = EchteNr(r, Naechster(a)), v = EchteNr(r, Vorheriger(a)),
                           p = EchteNr(r, PartnerSitz(a)), o = EchteNr(r, a);
        // The latest real bid must be an opponent's. If seat 1 opens and seat 2 passes, seat 4 may
        // double: d is 3, n is 1 and the others are 0, so seat 1 becomes the declarer.
        const bool steht =
            o < d && p < d && n < d && v < d && !(p > n && p > v) && !(o > n && o > v) && (n > 0 || v > 0);
        if (!steht) return TSidiAuswertung::Abgelehnt;
        const int gegner = n > v ? Naechster(a) : Vorheriger(a);
        TSidiGebot k = r.Gebote[gegner];
        k.Gedoppelt = 1;
        Kontraktieren(r, gegner, k);
        Doppler = a;
        // The double is the doubler's action, not a bid of his: no points, no trump.
        b.Punkte = 0;
        b.Misere = 0;
        b.Gedoppelt = 1;
        r.Gebote[a] = b;
        r.Liste.push_back({a, b});
        return TSidiAuswertung::Kontrakt;
    }

    // A pass or a real bid: only the seat to bid.
    if (a != SitzAmGebot(geber)) return TSidiAuswertung::Abgelehnt;
    if (b.Trumpf == SidiSchieben) {
        b.Punkte = 0;
        b.Misere = 0;
        r.Gebote[a] = b;
        int passe = 0;
        for (int s = 1; s <= 4; ++s) passe += r.Gebote[s].Trumpf == SidiSchieben ? 1 : 0;
        if (passe == 4) return TSidiAuswertung::NeuGeben;
        const int rest = Naechster(a);
        // Old passes stay counted, so three passes alone prove nothing. If seats 1 to 3 pass and
        // seat 4 bids, the next pass of seat 1 already finds three, but seat 2 has no bid and the
        // bidding goes on; it closes once seat 3 has passed again.
        if (passe == 3 && IstSidiTrumpf(r.Gebote[rest].Trumpf) && r.Gebote[rest].Punkte > 0) {
            Kontraktieren(r, rest, r.Gebote[rest]);
            // The closing entry is the contract with its seat; the last pass itself is not listed.
            r.Liste.push_back({rest, r.Kontrakt});
            return TSidiAuswertung::Kontrakt;
        }
        r.Liste.push_back({a, b});
        ++GebotNr;
        return TSidiAuswertung::Weiter;
    }
    if (!IstSidiTrumpf(b.Trumpf) || !IstSidiPunktzahl(b.Punkte) || b.Punkte <= Hoechstgebot(runde).Punkte)
        return TSidiAuswertung::Abgelehnt;
    r.Gebote[a] = b;
    r.Liste.push_back({a, b});
    // A match bid becomes the contract without waiting for three passes.
    if (b.Punkte == SidiMatch) {
        Kontraktieren(r, a, b);
        return TSidiAuswertung::Kontrakt;
    }
    ++GebotNr;
    return TSidiAuswertung::Weiter;
}

// Making the contract matters for the amount only in a match, where failing costs 100 more,
// doubled or not: 257 against 157, 414 against 314. An ordinary 100 gives 100, or 200 when
// doubled, to whichever side wins it.
std::int32_t SidiBonus(std::int32_t punkte, bool gedoppelt, bool gemacht) {
    if (punkte == SidiMatch) return gemacht ? (gedoppelt ? 314 : 157) : (gedoppelt ? 414 : 257);
    return gedoppelt ? 2 * punkte : punkte;
}

// A total of 1000 ends the tournament only after a third round: reached in round 4, play still
// goes on to round 6.
bool IstSidiTurnierEnde(std::int32_t team1, std::int32_t team2, std::int32_t runde) {
    return runde % 3 == 0 && (team1 >= 1000 || team2 >= 1000);
}

std::int32_t SidiZeitLimiteLesen(bool an, const std::optional<std::string>& sekunden) {
    if (!an) return 0;
    const int n = common::TextZuIntDef(sekunden.value_or(""), 20);
    // A value out of range is not clamped but replaced: 45 gives 20, as does text that is no
    // number.
    return n >= 10 && n <= 30 ? n : 20;
}

// The declaring team is e, and the result is each team's gain over its old total, which can be
// negative.
TSidiGewinn SidiPunkteNachKontrakt(const TSidiGebot& kontrakt, int e, std::int32_t runde1,
                                   std::int32_t runde2, std::int32_t stand1, std::int32_t stand2,
                                   const TSidiRegeln& regeln) {
    const std::int32_t c = kontrakt.Punkte;
    const bool d = kontrakt.Gedoppelt != 0;
    const bool gemacht = (e == 1 ? runde1 : runde2) >= c;
    const int w = gemacht ? e : 3 - e;
    std::int32_t n1 = stand1 + runde1, n2 = stand2 + runde2;
    (w == 1 ? n1 : n2) += SidiBonus(c, d, gemacht);
    // Team 1 fails an ordinary 100 at 1450:900 with 60:97 points. That makes 1510:1097; team 1
    // would still lead, so both lose 100 and end at 1410:997, gains of -40 and 97.
    if ((n1 >= 1500 || n2 >= 1500) && regeln.SidiArt != 3 && regeln.Schlussregel && !d && !gemacht &&
        ((e == 1 && n1 > n2) || (e == 2 && n2 > n1))) {
        n1 -= c;
        n2 -= c;
    }
    return {n1 - stand1, n2 - stand2};
}

// Both seats of a team must carry the team's full value in stand and punkte, since the contract is
// checked at the declarer's seat and the texts read seats 1 and 2.
TSidiRundenErgebnis SidiRundeWerten(const TSidiGebot& k, const TWerte& stand, const TWerte& punkte,
                                    std::int32_t runde, const TNamen& namen, const TSidiRegeln& regeln) {
    TSidiRundenErgebnis e;
    const int d = IstSitz(k.Sitz) ? k.Sitz : 1;
    e.Gemacht = punkte[d] >= k.Punkte;
    const std::int32_t bonus = SidiBonus(k.Punkte, k.Gedoppelt != 0, e.Gemacht);
    const int erster = e.Gemacht ? d : Naechster(d);
    e.BonusTeam = SidiTeam(erster);
    const std::string bonusNamen = namen[erster] + "+" + namen[PartnerSitz(erster)];
    const std::string bonusText = "Bonus " + Zahl(bonus) + " -> " + bonusNamen;
    e.Gewinn1 = punkte[1] + (e.BonusTeam == 1 ? bonus : 0);
    e.Gewinn2 = punkte[2] + (e.BonusTeam == 2 ? bonus : 0);

    TWerte neu = stand;
    const bool zwischenrunde = regeln.SidiArt == 3 && runde % 3 == 1;
    // In SidiArt 3 the rounds 1, 4, 7 and so on leave the totals as they were, so Wertung.Werte
    // becomes 0, while Gewinn1 and Gewinn2 still show the round's gain.
    if (!zwischenrunde) {
        for (int s = 1; s <= 4; ++s) neu[s] += punkte[s] + (SidiTeam(s) == e.BonusTeam ? bonus : 0);
        const int gegner = Naechster(d);
        if (regeln.SidiArt != 3 && !e.Gemacht && regeln.Schlussregel && neu[d] >= 1500 &&
            neu[d] > neu[gegner] && !k.Gedoppelt) {
            // Takes the bonus back from the opponents and the same amount from the declarers.
            // Gewinn1 and Gewinn2 keep their values from before this step.
            for (int s = 1; s <= 4; ++s) neu[s] -= bonus;
            e.SchlussregelGriff = true;
        }
    }
    const std::string zeile = namen[1] + "+" + namen[3] + " (" + Zahl(punkte[1]) + ")" + " - " + namen[2] +
                              "+" + namen[4] + " (" + Zahl(punkte[2]) + ")" + " : " + Zahl(neu[1]) + ":" +
                              Zahl(neu[2]);
    std::string text;
    bool ende = false;
    // A tie yields 2 here, so gleich is asked first wherever a winner is named.
    const int fuehrend = neu[1] > neu[2] ? 1 : 2;
    const bool gleich = neu[1] == neu[2];
    if (regeln.SidiArt == 3) {
        const std::string turnierBonus = "(Bonus: " + Zahl(bonus) + " -> " + bonusNamen + ")";
        text = (zwischenrunde ? "Zwischenrunde: " : "") + zeile + ", " + turnierBonus;
        // The month's file keeps the round's line; the winner's text is for the table.
        e.Resultatzeile = text;
        if (IstSidiTurnierEnde(neu[1], neu[2], runde)) {
            ende = true;
            text = gleich ? "Dieser Sidi Barrani endet mit einem Unentschieden!!!"
                          : namen[fuehrend] + " + " + namen[fuehrend + 2] + " gewinnen das Spiel.";
        }
    } else {
        text = zeile + (e.SchlussregelGriff ? " ( Schlussregel )" : ", " + bonusText);
        const bool ueber = neu[1] >= 1500 || neu[2] >= 1500;
        const int b = e.BonusTeam;
        // With the bonus rule, the team that won the bonus must itself have 1500 and lead. At
        // 1520:1300 with the bonus going to team 2, play goes on.
        const bool erlaubt = !regeln.BonusSchlussregel || (neu[b] >= 1500 && neu[b] > neu[3 - b]);
        if (ueber && !erlaubt) {
            text += " ( Schlussregel )";
            e.ChatZeile =
                "Sidi Bonus Schlussregel: Das momentan führende Team hat den Bonus nicht abgeholt. Das "
                "Spiel geht somit weiter.";
        }
        // Stored before the winner's text replaces the round's line.
        e.Resultatzeile = text;
        if (ueber && erlaubt) {
            ende = true;
            text = gleich ? "Dieser Sidi Barrani endet mit einem Unentschieden!!!"
                          : namen[fuehrend] + " + " + namen[fuehrend + 2] + " gewinnen das Spiel mit\r\n" +
                                Zahl(neu[fuehrend]) + ":" + Zahl(neu[3 - fuehrend]) + " Punkten.";
        }
    }
    if (e.Resultatzeile.empty()) e.Resultatzeile = text;
    e.Wertung.Summen = neu;
    for (int s = 1; s <= 4; ++s) {
        // Taken from the final totals, so a closing rule that took points back is included.
        e.Wertung.Werte[s] = neu[s] - stand[s];
        e.Wertung.Texte[s] = Zahl(punkte[s]);
    }
    e.Wertung.Status = text;
    e.Wertung.MatchEnde = ende;
    return e;
}

std::string SidiGebotText(const TSidiGebot& g, const TKartenNamen& namen) {
    if (g.Trumpf == SidiSchieben) return "schiebt";
    if (g.Trumpf == SidiDoppeln) return g.GebotNr >= 0 ? "doppelt" : "";
    std::string t =
        g.Trumpf == Slalom
            ? "Slalom"
            : namen.Trumpf[g.Trumpf < FarbenAnzahl ? static_cast<int>(g.Trumpf) : static_cast<int>(leer)];
    if (g.Misere) t += " M";
    return t + " " + Zahl(g.Punkte);
}

std::string SidiKontraktText(const TSidiGebot& k, const TNamen& namen, std::int32_t doppler) {
    const int d = IstSitz(k.Sitz) ? k.Sitz : 1;
    std::string t = namen[d] + " + " + namen[PartnerSitz(d)] + ": " + Zahl(k.Punkte);
    if (k.Misere) t += " Misère";
    if (k.Gedoppelt) {
        t += " x2";
        // Zuruecksetzen leaves the doubler at -1, which is no seat, so the addition appears only
        // with a known doubler.
        if (IstSitz(doppler)) t += " ( gedoppelt von " + namen[doppler] + " )";
    }
    return t;
}

}  // namespace duzo
