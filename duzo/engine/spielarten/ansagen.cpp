// The phase between the deal and the first card: the Sticheln auction and trick announcements,
// the Differenzler trump and estimate, and the turned trump card.
#include <algorithm>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {
std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}
}  // namespace

// ---------------------------------------------------------------------------- Differenzler

void TTisch::DiffTrumpfSetzen(byte trumpf) {
    // Stored first because TrumpfMacher and the link call below belong to this choice; the record
    // in Spiel still holds its former trump here.
    Diff().DiffTrumpf = trumpf;
    // A trump this program's seat chose goes to the other tables.
    const int macher = Diff().TrumpfMacher(Spiel);
    if (TFernerSitz::HierEntschieden(*this, macher)) Link().SendeDiffTrumpf(macher, trumpf);
    // The trump has to stand in the record before the steps below, since the card values and the
    // computer players' announcements are worked out from the table as it is then.
    Spiel.Trumpf = trumpf;
    AlleKartenWerteSetzen();
    if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(trumpf);
    Spieler().DifferenzlerAnsagenSetzen(*this);
    // Warte_auf_Eingabe is the only state in which SchaetzungEingeben takes an estimate, so the
    // human can't announce before the trump is set.
    set_state(117, Warte_auf_Eingabe);
}

// The trump recorded for this round in the game-code log; none when absent or not a suit.
std::optional<byte> TTisch::DiffTrumpfDerRunde() {
    // The key must match the lines that SpielphaseStarten and DealWartenEnde write, for example
    // "DiffTrumpf_Runde_3" for round 3.
    const std::string schluessel = "DiffTrumpf_Runde_" + Zahl(Runde);
    const auto wert = TrumpfWert(Programm().AblaufcodeWert(schluessel), schluessel);
    // obenabe itself still passes. A larger value is logged and then treated like a missing entry,
    // so the caller sees one kind of "none".
    if (wert && *wert > obenabe) {
        Programm().FehlerLoggen(schluessel + " ungültig");
        return std::nullopt;
    }
    return wert;
}

// Under rule 1 the trump is already in the record and only the message is due. Under rules 2 and 3
// the maker is asked here, and an answer that is still pending is picked up later by
// DealWartenEnde.
void TDifferenzler::SpielphaseStarten(TTisch& tisch) {
    if (DiffTrumpfRegel == 1) {
        tisch.SetzeStatusBox(tisch.TrumpfName(tisch.Spiel.Trumpf) + " ist Trumpf. " +
                             tisch.Name(tisch.Spiel.AmZug) + " spielt aus.");
        return;
    }
    if (DiffTrumpfRegel != 2 && DiffTrumpfRegel != 3) return;
    // Emptied before anyone is asked, so that a trump left over from an earlier round can't pass
    // for this round's choice. The check at the end relies on leer meaning "not chosen yet".
    DiffTrumpf = leer;
    tisch.set_state(118, DiffTrumpfenAusspieler);
    const int macher = TrumpfMacher(tisch.Spiel);
    if (macher == 1) {
        // False means the human has still to choose. His answer then comes through
        // DiffTrumpfGewaehlt, and DealWartenEnde writes the log line instead of the code below.
        if (!tisch.Sitze.Am(tisch, 1).DiffTrumpf(tisch, 1)) return;
    } else {
        ComputerTrumpf(tisch);
    }
    if (DiffTrumpf != leer)
        tisch.Programm().AblaufcodeZeileMerken("DiffTrumpf_Runde_" + Zahl(tisch.Runde) + "=" +
                                               Zahl(DiffTrumpf));
}

// Asks whichever seat object decides for the maker, which can also be a remote one. The result of
// the call is dropped: the caller looks at DiffTrumpf, which is still leer while the answer is
// pending.
void TDifferenzler::ComputerTrumpf(TTisch& tisch) {
    const int macher = TrumpfMacher(tisch.Spiel);
    if (macher == 1 || !IstSitz(macher)) return;
    tisch.Sitze.Am(tisch, macher).DiffTrumpf(tisch, macher);
}

// Only stores the choice. It takes effect when DealWartenEnde finds it in the state
// DiffTrumpfenAusspieler and passes it to DiffTrumpfSetzen. Values above obenabe and choices in
// other states are dropped.
void TTisch::DiffTrumpfGewaehlt(byte trumpf) {
    if (trumpf <= obenabe && (TischStatus == DiffTrumpfenAusspieler || TischStatus == Warte_auf_Eingabe))
        Diff().DiffTrumpf = trumpf;
}

// The turned trump card goes back into the dealer's hand.
void TTisch::TrumpfkarteZurueck() {
    // The card is looked up in the hand by its value. The slot stays 0 when the dealer doesn't
    // hold it, and NimmVomTisch is called with that 0 too.
    int slot = 0;
    const int geber = IstSitz(Spiel.Geber) ? Spiel.Geber : 1;
    for (int i = 1; i <= 9; ++i)
        if (KarteGleich(Spiel.Hand[geber][i], Spiel.Trumpfkarte)) slot = i;
    NimmVomTisch(slot, geber);
}

void TTisch::DealWarteSchritte() {
    // The unsigned difference stays right when the tick counter wraps: a start at 4294967290 and a
    // count of 10 give 16. It is widened to 64 bits for the comparison so that a large value
    // doesn't turn negative.
    const std::uint32_t seitStart = Programm().TickZahl() - RundenStartZeit;
    const bool zeitUm = static_cast<std::int64_t>(seitStart) > Trumpfkartenzeit;
    // The game kind goes first and may change the state; the common steps below then test the new
    // one. DealWartenEnde comes last and sees the result of both.
    Art().DealWarten(*this, zeitUm);
    const TSpielartInfo& info = Art().Info();
    if (zeitUm && Spiel.KartenGespielt == 0 && info.TrumpfkarteWartet && TischStatus == Mache_Trumpf_Pause) {
        TrumpfkarteZurueck();
        set_state(119, Im_Spiel);
        // Replaces the Im_Spiel set just before when seat 1 leads and has meld points, so that the
        // question about melding comes ahead of the first card.
        if (info.WeisBeimGeben && Spiel.AmZug == 1 && WeisPunkte[1] > 0) set_state(120, WillEinsWeisen);
    }
    Marke("8");
    if (TischStatus == statusNimmvomtisch && Spiel.KartenGespielt > 0 &&
        Programm().TickZahl() - MenschKarteZeit > 4000)
        SetzeStatusBox(Anzeige() ? Anzeige()->StichReinnehmenText() : StichReinnehmenMausText);
    Art().DealWartenEnde(*this);
}

// The estimates wait: once the trump card's time is up, the hint to go on and the card back to
// the dealer; afterwards the trump a seat chose under rules 2 and 3, and the estimate box.
void TDifferenzler::DealWarten(TTisch& tisch, bool zeitUm) {
    if (!zeitUm) return;
    if (tisch.TischStatus == Gegeben) tisch.SetzeStatusBox("Weiter mit der linken Maustaste....");
    if (tisch.Spiel.KartenGespielt == 0 && tisch.TischStatus == Warte_auf_Eingabe) tisch.TrumpfkarteZurueck();
}

void TDifferenzler::DealWartenEnde(TTisch& tisch) {
    // A value up to obenabe is a choice that has been made. DiffTrumpfSetzen leaves this state for
    // Warte_auf_Eingabe, so the branch runs once per choice and the estimate box below follows in
    // the same pass.
    if ((DiffTrumpfRegel == 2 || DiffTrumpfRegel == 3) && tisch.TischStatus == DiffTrumpfenAusspieler &&
        DiffTrumpf <= obenabe) {
        tisch.Programm().AblaufcodeZeileMerken("DiffTrumpf_Runde_" + Zahl(tisch.Runde) + "=" +
                                               Zahl(DiffTrumpf));
        tisch.DiffTrumpfSetzen(DiffTrumpf);
    }
    if (tisch.TischStatus == Warte_auf_Eingabe) tisch.Entscheidungen().SchaetzungsBoxZeigen(tisch);
}

// With −1 the estimate is read from the box; another value is taken as given, without the question
// about the recommended range. True is returned only when the estimate was recorded; on false the
// state is unchanged and the player can try again.
bool TTisch::SchaetzungEingeben(int wert) {
    TDifferenzler& diff = Diff();
    if (TischStatus != Warte_auf_Eingabe || Modus != Differenzler) return false;
    const auto fehleingabe = [&] {
        SetzeStatusBox("Fehleingabe.... Versuchen Sie es noch einmal !");
        Entscheidungen().SchaetzungsBoxSetzen("");
        return false;
    };
    if (wert == -1) {
        std::string text = Entscheidungen().SchaetzungsBoxText();
        const auto anfang = text.find_first_not_of(" \t");
        const auto ende = text.find_last_not_of(" \t");
        text = anfang == std::string::npos ? std::string() : text.substr(anfang, ende - anfang + 1);
        Entscheidungen().SchaetzungsBoxSetzen(text);
        // −9 lies outside the range and stands for unreadable text. Empty text and numbers too big
        // for int make stoi throw, and "45x" is read only up to its second character, so all three
        // end in the range check below.
        wert = -9;
        try {
            std::size_t gelesen = 0;
            const int n = std::stoi(text, &gelesen);
            if (gelesen == text.size()) wert = n;
        } catch (const std::exception&) {
        }
        if (wert < 0 || wert > 157) return fehleingabe();
        // The question comes only if the setting is on and the estimate is outside the recommended
        // range: with 30 to 50 recommended, 50 goes through and 51 is asked about. Declining keeps
        // the text in the box.
        if (EinstellungBool("Anzeige", "C6", true) &&
            (wert < diff.EmpfohlenVon || wert > diff.EmpfohlenBis) &&
            !Dialoge().FrageJaNein("Sind Sie mit Ihrer Schätzung ( " + Zahl(wert) + " )" +
                                       " einverstanden ???\n(" + Programm().EditionsText(1) +
                                       " empfiehlt Ansagen zwischen " + Zahl(diff.EmpfohlenVon) + " und " +
                                       Zahl(diff.EmpfohlenBis) + ".)",
                                   "Ihre Schätzung...", true)) {
            SetzeStatusBox("Korrigieren Sie Ihre Ansage.");
            return false;
        }
    } else if (wert < 0 || wert > 157) {
        return fehleingabe();
    }
    // The state changes before the announcement is sent at the end, because DiffAlleAngesagt
    // starts play only from WartenBisAlleAngesagt. The messages below also depend on the new
    // state.
    if (Link().IstNetzSpiel())
        set_state(121, WartenBisAlleAngesagt);
    else
        set_state(122, Im_Spiel);
    diff.EigeneAnsage = wert;
    diff.Ansage[1] = wert;
    SetzeStatusBox("");
    if (Spiel.AmZug == 1 && TischStatus == Im_Spiel)
        SetzeStatusBox("Sie sind am Ausspiel !  Ihre Ansage : " + Zahl(wert));
    else if (Spiel.AmZug == 1)
        SetzeStatusBox("Bitte warten bis alle angesagt haben.");
    // The player may answer before the trump card's time is up, in which case DealWarten has not
    // put the card back yet.
    TrumpfkarteZurueck();
    Entscheidungen().SchaetzungsBoxVerbergen();
    NaechsteRundeAnfordern();
    Timer1Ein();
    // At a networked table the organiser collects the announcements; play starts once all are in.
    if (Link().IstNetzSpiel()) Link().SendeDiffAnsage(1, wert);
    return true;
}

// The two scoring rules are taken over in any state, but play starts only from the waiting state,
// so a repeated call doesn't set a running round back.
void TTisch::DiffAlleAngesagt(bool ganzOffen, bool bonusregel) {
    Wertung.DiffGanzOffen = ganzOffen;
    Wertung.DiffBonusregel = bonusregel;
    if (TischStatus != WartenBisAlleAngesagt) return;
    set_state(320, Im_Spiel);
    SetzeStatusBox(Spiel.AmZug == 1 ? std::string("Sie sind am Ausspiel!")
                                    : "Alle sind bereit. " + Name(Spiel.AmZug) + " wird ausspielen.");
    Wertung.Anz().StandZeichnen(MatchStand, Runde, false);
    Timer1Ein();
}

// ---------------------------------------------------------------------------- Sticheln

void TSticheln::SticheAnsagenSchritt(TTisch& tisch) {
    // A reference, so an announcement the seat makes during this call is seen by the code after
    // it. Each call asks at most one seat.
    ProSitz<std::int32_t>& ansagen = SticheAnsagen;
    // The highest bidder leads and doesn't announce again: his bid is his announcement.
    if (IstSitz(tisch.Spiel.AmZug)) ansagen[tisch.Spiel.AmZug] = Hoechstgebot;
    int k = 0;
    for (int s = 1; s <= 4; ++s)
        if (ansagen[s] >= 0) ++k;
    if (k >= 4) {
        AnsagenDerRunde = ansagen;
        tisch.set_state(123, Im_Spiel);
        return;
    }
    // The k announcements already made, the highest bidder's included, give the next seat in turn.
    // With bidder 3 and two announcements, 3 + 2 = 5 wraps to seat 1.
    int n = Hoechstbietender + k;
    while (n > 4) n -= 4;
    if (!IstSitz(n)) n = 1;
    // The four announcements must not add up to the nine tricks. After 4, 2 and 1 the last seat
    // may not say 2; once the sum is above 9 the result is negative and rules out no number.
    auto rest = [&]() {
        int summe = 0;
        for (int s = 1; s <= 4; ++s)
            if (ansagen[s] >= 0) summe += ansagen[s];
        return k == 3 ? 9 - summe : -1;
    };
    tisch.Sitze.Am(tisch, n).SticheAnsage(tisch, n, rest());
    // A seat of this program tells the other tables its announcement.
    if (n != 1 && ansagen[n] >= 0 && tisch.Link().IstNetzSpiel() && !TFernerSitz::Aktiv(tisch, n))
        tisch.Link().SendeSticheAnsage(n, ansagen[n]);
}

// A number that is out of range or equal to RestAnsage leaves the state at sage_1, so the human is
// still to answer. The timer is started again either way.
void TTisch::MenschSagtAn(int n) {
    TSticheln& sticheln = Sticheln();
    if (TischStatus == sage_1 && n >= 0 && n <= 9 && n != sticheln.RestAnsage) {
        sticheln.SticheAnsagen[1] = n;
        if (Link().IstNetzSpiel()) Link().SendeSticheAnsage(1, n);
        set_state(125, Es_wird_geboten);
        Timer1.Interval = 700;
    }
    Timer1Ein();
}

void TTisch::SticheTrumpfWahl(byte trumpf) {
    if (TischStatus == trumpfe_1 && trumpf <= undenufe) {
        if (Link().IstNetzSpiel()) Link().SendeSticheTrumpf(1, trumpf);
        SetzeStatusBox(std::string("Sie machen ") + TrumpfName(trumpf) + " Trumpf.");
        // The trump must be in the record before strengths, points and card counts are worked out
        // from it below.
        Spiel.Trumpf = trumpf;
        set_state(126, Es_wird_geboten);
        StaerkenUndPunkteSetzen(Spiel, Modus);
        KartenZaehlen(Spiel);
        if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(trumpf);
    }
    Timer1Ein();
}

// The dealer is moved to the seat before the winner, so that the winner sits as first hand: winner
// 3 gives dealer 2, winner 1 gives dealer 4.
void TTisch::SpielBeginnBeiGewinner(int gewinner) {
    Spiel.AmZug = gewinner;
    Spiel.StichNr = 1;
    Spiel.KartenGespielt = 0;
    Spiel.Geber = gewinner == 1 ? 4 : gewinner - 1;
    Spiel.AktStich.Ausspieler = gewinner;
    Spiel.AktStich.Anzahl = 0;
}

// In BietAnzeige 0 is a pass, −1 a seat not heard yet and a positive number a bid. The deal is
// therefore given up only after four passes, and KeinGebotRunde keeps this from running twice for
// the same round number.
bool TSticheln::NiemandWillBieten(TTisch& tisch) {
    for (int s = 1; s <= 4; ++s)
        if (BietAnzeige[s] != 0) return false;
    if (tisch.Runde == KeinGebotRunde) return false;
    KeinGebotRunde = tisch.Runde;
    // The round is dealt anew: its score history is the last round's.
    tisch.VerlaufslistenUebernehmen(tisch.Runde - 1 < 0 ? 1 : tisch.Runde - 1);
    tisch.SetzeStatusBox("Niemand will bieten. Neue Karten...");
    if (tisch.Spiel.Geber == 2 && tisch.Anzeige()) tisch.Anzeige()->GebotZeigen(99, 1);
    Hoechstbietender = NaechsterSpieler(tisch.Spiel.Geber);
    tisch.set_state(127, WarteAufGeben);
    tisch.SetzeWeiterFlag(true);
    for (int s = 1; s <= 4; ++s) BietAnzeige[s] = -1;
    if (auto* anzeige = tisch.Anzeige()) anzeige->GeboteLoeschen();
    if (auto* anzeige = tisch.Anzeige()) anzeige->TischNeuZeichnen();
    return true;
}

// 99 is shown in place of a number both for a pass and for a seat that has not been asked.
void TSticheln::GebotZeigen(TTisch& tisch, int sitz) {
    if (!IstSitz(sitz)) return;
    if (auto* anzeige = tisch.Anzeige())
        anzeige->GebotZeigen(BietAnzeige[sitz] > 0 ? BietAnzeige[sitz] : 99, sitz);
}

void TSticheln::RundeVorbereiten(std::int32_t runde) {
    for (int s = 1; s <= 4; ++s) {
        BietAnzeige[s] = -1;
        SticheAnsagen[s] = -1;
        Gebote[s] = 0;
        BietenRemoteAnsage[s] = 17;
        // Remote bids are kept by the parity of the round, and only this round's slot is reset.
        // Round 5 clears slot 1 and leaves slot 0 as it is.
        BietenRemoteGebot[s][runde % 2] = 17;
    }
    AnsagenDerRunde = SticheAnsagen;
    // Makes the next BietSchritt set up the auction, including the first bidder.
    BieteStart = true;
    Hoechstgebot = 0;
    RestAnsage = -1;
    RemoteTrumpfDa = false;
}

// 0 is a pass and a number above Hoechstgebot takes the lead; both hand the turn to seat 2. Over
// the link a pass travels as 16, as in BietSchritt.
void TTisch::MenschBietet(int n) {
    if (n < 0 || TischStatus != bieten_1) return;
    TSticheln& sticheln = Sticheln();
    sticheln.BietAnzeige[1] = n;
    if (Link().IstNetzSpiel() && (n == 0 || n > sticheln.Hoechstgebot))
        Link().SendeGebot(1, n == 0 ? 16 : n, Runde);
    if (n == 0) {
        SetzeStatusBox("Sie bieten nicht. " +
                       (sticheln.Hoechstgebot < 9 ? Name(2) + " überlegt..." : std::string()));
        set_state(128, Warte_auf_Eingabe);
        sticheln.Bieter = 2;
        // This may be the fourth pass. NiemandWillBieten then sets its own state over the one
        // above and clears the bids, so the pass is shown only if the auction goes on.
        if (!sticheln.NiemandWillBieten(*this)) sticheln.GebotZeigen(*this, 1);
    } else if (n > sticheln.Hoechstgebot) {
        SetzeStatusBox("Sie bieten " + Zahl(n) + ". " +
                       (sticheln.Hoechstgebot < 9 ? Name(2) + " überlegt..." : std::string()));
        sticheln.Hoechstgebot = n;
        sticheln.Hoechstbietender = 1;
        set_state(129, Warte_auf_Eingabe);
        sticheln.Bieter = 2;
        sticheln.GebotZeigen(*this, 1);
    }
    Spieler().GegnerGeboteSchaetzen(*this);
    Timer1Ein();
}

// Each call handles one seat. While its answer is pending the method returns with Bieter
// unchanged, and the next call asks the same seat again.
void TSticheln::BietSchritt(TTisch& tisch) {
    TSpielSituation& spiel = tisch.Spiel;
    if (BieteStart) {
        BieteStart = false;
        Bieter = BietStartSitz = spiel.AmZug;
        Hoechstgebot = 0;
        Hoechstbietender = 0;
        RemoteTrumpfDa = false;
        const bool netz = tisch.Link().IstNetzSpiel();
        // The deal for the next round is prepared during the auction: at a networked table only by
        // the server, otherwise only where TrumpfThreadErlaubt permits it.
        if ((netz && tisch.Link().IstServer()) || (!netz && tisch.TrumpfThreadErlaubt)) {
            int zweiNachGeber = spiel.Geber + 2;
            if (zweiNachGeber > 4) zweiNachGeber -= 4;
            tisch.Geber.Verteilungen.KartenverteilungErzeugen(tisch.Runde + 1, zweiNachGeber, spiel,
                                                              tisch.RegelnAktuell(), tisch.GebenKontext);
        }
    }
    if (!IstSitz(Bieter)) Bieter = 1;
    const int b = Bieter;
    TSitz& sitz = tisch.Sitze.Am(tisch, b);
    // The turn has come back to the highest bidder, so nobody has topped him and the auction is
    // over. At the start Hoechstbietender is 0, which matches no seat.
    if (b == Hoechstbietender) {
        int trumpf = leer;
        if (!sitz.SticheTrumpf(tisch, b, trumpf)) return;
        // Corrected before it is sent, so the other tables receive the same trump that is played
        // here.
        if (trumpf < 0 || trumpf > undenufe) trumpf = Herz;
        if (TFernerSitz::HierEntschieden(tisch, b)) tisch.Link().SendeSticheTrumpf(b, trumpf);
        tisch.SetzeStatusBox(tisch.Name(b) + " hat am meisten geboten (" + Zahl(Hoechstgebot) + "). " +
                             tisch.Name(b) + " macht " + tisch.TrumpfName(trumpf) + " Trumpf.");
        tisch.set_state(133, Es_wird_geboten);
        spiel.Trumpf = static_cast<byte>(trumpf);
        if (auto* anzeige = tisch.Anzeige()) anzeige->TrumpfZeigen(trumpf);
        SticheAnsagen[b] = Hoechstgebot;
        tisch.SpielBeginnBeiGewinner(b);
        StaerkenUndPunkteSetzen(spiel, tisch.Modus);
        KartenZaehlen(spiel);
        // Copied last, so that the saved start of the round already holds the trump, the new
        // leader and dealer, and the card values.
        tisch.RundenStart[0] = spiel;
        return;
    }
    if (!sitz.Bieten(tisch, b)) return;
    if (TFernerSitz::HierEntschieden(tisch, b))
        tisch.Link().SendeGebot(b, BietAnzeige[b] > 0 ? BietAnzeige[b] : 16, tisch.Runde);
    GebotZeigen(tisch, b);
    if (b == 4) tisch.Timer1.Interval = 600;
    Bieter = b == 4 ? 1 : b + 1;
    // Checked after each answer, once the turn has moved on; if this was the fourth pass, it
    // switches the table to a new deal.
    NiemandWillBieten(tisch);
}

}  // namespace duzo
