// The Coiffeurjass at the table: the human's decisions of the special rows, the trump that the
// special rows change during play, and the evaluation of a round into the rows with the final
// table coiff.txt.
#include <cstdio>
#include <string>

#include "common/datumzeit.h"
#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

namespace {

std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}

// The slot is the round number modulo ten, the same formula CoiffeurTrumpfWahl stores with. Adding
// 10 keeps a negative round inside 0..9: round 12 gives slot 2, round -1 gives slot 9. The value
// is the kind of the chosen row, such as DreiMalDrei or Tutti, and so may differ from the trump in
// Spiel.Trumpf.
byte RundenZeile(const TTisch& tisch) {
    return tisch.Regeln.CoiffeurRundenTrumpf[((tisch.Runde % 10) + 10) % 10];
}

// The record plays with a new trump: strengths and points of every card, and the sign shown.
void TrumpfWechseln(TTisch& tisch, byte trumpf) {
    // Both the record and the sign must match before the change is skipped. On a Tutti row the
    // sign shows the row while the record holds a placeholder suit, so a first card of just that
    // suit must still change the sign.
    if (tisch.Spiel.Trumpf == trumpf && tisch.GezeigterTrumpf == trumpf) return;
    tisch.Spiel.Trumpf = trumpf;
    // This call gets no trump as an argument, so Spiel.Trumpf has to be set before it.
    tisch.AlleKartenWerteSetzen();
    if (auto* anzeige = tisch.Anzeige()) anzeige->TrumpfZeigen(trumpf);
    if (auto* anzeige = tisch.Anzeige()) anzeige->StatusZeileZeichnen();
}

std::string TeamNamen(TTisch& tisch, int team) {
    return team == 1 ? tisch.Name(1) + "+" + tisch.Name(3) : tisch.Name(2) + "+" + tisch.Name(4);
}

}  // namespace

// Opens the decision window by moving the state, and returns true, when seat 1 is to move and the
// row still lacks a choice. The window itself is handled by CoiffeurEntscheidungZeigen, which also
// decides without a dialog under Autoplay1.
bool TSchieber::CoiffeurEntscheidungFaellig(TTisch& tisch) {
    if (tisch.Regeln.CoiffeurArt != Coiff2) return false;
    const TSpielSituation& s = tisch.Spiel;
    if ((tisch.TischStatus != Im_Spiel && tisch.TischStatus != SpielerIn1Gibt) || s.AmZug != 1) return false;
    const TCoiffeurjassWahl& wahl = WahlDerRunde(tisch.Runde);
    const byte zeile = RundenZeile(tisch);
    const int n = s.KartenGespielt;
    // A third is three tricks of four cards, so thirds begin at 0, 12 and 24 cards and n / 12 is
    // their index 0..2. The value 9 marks a third not yet chosen.
    if (zeile == DreiMalDrei && (n == 0 || n == 12 || n == 24) && wahl.DreiMalDreiWahl[n / 12] == 9) {
        tisch.set_state(84, CoiffeurEntscheidungsFenster);
        return true;
    }
    if (zeile == Riesenslalom && n == 0 && wahl.RiesenslalomModus == 9) {
        tisch.set_state(85, CoiffeurEntscheidungsFenster);
        return true;
    }
    return false;
}

// Gets the choice for the row, stores it, tells the link and applies the trump. Each early return
// after the seat check leaves the state as it is and stores nothing, so the question stays open.
void TSchieber::CoiffeurEntscheidungZeigen(TTisch& tisch) {
    TSpielSituation& s = tisch.Spiel;
    if (s.AmZug != 1) {
        tisch.set_state(86, Im_Spiel);
        return;
    }
    TCoiffeurjassWahl& wahl = WahlDerRunde(tisch.Runde);
    const byte zeile = RundenZeile(tisch);
    const int n = s.KartenGespielt;
    if (zeile == DreiMalDrei && (n == 0 || n == 12 || n == 24)) {
        const int drittel = n / 12;
        if (wahl.DreiMalDreiWahl[drittel] == 9) {
            // A result other than leer is taken as it is, and neither the computer's choice nor
            // the dialog is consulted.
            byte modus = DreiMalDreiErzwungen(wahl.DreiMalDreiWahl, drittel);
            // The computer's stored choice covers the first third only; later thirds under
            // Autoplay1 fall through to the first kind still free.
            if (modus == leer && drittel == 0 && tisch.Autoplay1 && DreiMalDreiComputerWahl != 9)
                modus = DreiMalDreiComputerWahl;
            if (modus == leer)
                modus = tisch.Autoplay1 ? DreiMalDreiErsteFreie(wahl.DreiMalDreiWahl, drittel)
                                        : tisch.Entscheidungen().DreiMalDreiZeigen(tisch, drittel);
            // Closed without a choice: the next tick asks again.
            if (modus == leer || !DreiMalDreiErlaubt(wahl.DreiMalDreiWahl, drittel, modus)) return;
            wahl.DreiMalDreiWahl[drittel] = modus;
            // The link counts thirds from 1, the array from 0: the third starting at card 24 is
            // index 2 and is sent as 3.
            tisch.Link().SendeDreiMalDrei(tisch.Runde, drittel + 1, modus);
            tisch.Programm().AblaufcodeZeileMerken("DREIxDREI_R" + Zahl(tisch.Runde) + "_S" + Zahl(n) + "=" +
                                                   Zahl(modus));
        }
        // Stands outside the test for 9 so that a third chosen earlier still gets its trump
        // applied.
        TrumpfWechseln(tisch, wahl.DreiMalDreiWahl[drittel]);
    } else if (zeile == Riesenslalom && n == 0) {
        if (wahl.RiesenslalomModus == 9) {
            // These defaults are the choice under Autoplay1, where the dialog is skipped.
            byte start = obenabe;
            int wechsel = 5;
            if (!tisch.Autoplay1 && !tisch.Entscheidungen().RiesenslalomZeigen(tisch, start, wechsel)) return;
            // The change may come only after trick 4 or 5, and the start must be one of the two
            // directions. Anything else is dropped before it reaches the stored choice.
            if ((start != obenabe && start != undenufe) || (wechsel != 4 && wechsel != 5)) return;
            wahl.RiesenslalomModus = start;
            wahl.RiesenslalomWechselStich = wechsel;
            tisch.Link().SendeRiesenslalom(tisch.Runde, start, wechsel);
        }
        tisch.Programm().AblaufcodeZeileMerken("GUSCHTI_R" + Zahl(tisch.Runde) + "=F" +
                                               Zahl(wahl.RiesenslalomModus) + "A" +
                                               Zahl(wahl.RiesenslalomWechselStich));
        TrumpfWechseln(tisch, wahl.RiesenslalomModus);
    }
    // Also reached when the row or the card count calls for no decision, so play goes on instead
    // of staying in the window state.
    tisch.set_state(89, Im_Spiel);
}

// Puts the trump of a special row in force for the card about to be played. It may run repeatedly
// at the same card count: a stored choice is not made again, and TrumpfWechseln skips a trump
// already in force and shown. A choice still missing from the human or the link leaves the trump
// as it is, and a later call tries again.
void TSchieber::CoiffeurTrumpfVorDerKarte(TTisch& tisch) {
    if (tisch.Regeln.CoiffeurArt != Coiff2) return;
    const TSpielSituation& s = tisch.Spiel;
    const int n = s.KartenGespielt;
    TCoiffeurjassWahl& wahl = WahlDerRunde(tisch.Runde);
    switch (RundenZeile(tisch)) {
        case TMisere:
            if (n == 0) TrumpfWechseln(tisch, obenabe);
            break;
        case DreiMalDrei:
            // The bound n < 36 is needed because 36 is also divisible by 12 and would give index
            // 3, past the last third.
            if (n % 12 == 0 && n < 36) {
                const int drittel = n / 12;
                // The human chooses in his window (CoiffeurEntscheidungFaellig).
                if (wahl.DreiMalDreiWahl[drittel] == 9 && s.AmZug == 1 && !tisch.Autoplay1) break;
                if (wahl.DreiMalDreiWahl[drittel] == 9 && TFernerSitz::Aktiv(tisch, s.AmZug)) {
                    // Another table's seat leads the third: its choice comes over the link, before
                    // its card.
                    const int fern = tisch.Link().DreiMalDreiVon(tisch.Runde, drittel + 1, s.AmZug);
                    // 9 means the answer has not come yet; the third stays open.
                    if (fern == 9) break;
                    // The range is tested on the int, before the cast to byte could fold a large
                    // number into a valid kind. A refused answer is logged and the third stays
                    // open.
                    if (fern < 0 || fern >= FarbenAnzahl ||
                        !DreiMalDreiErlaubt(wahl.DreiMalDreiWahl, drittel, static_cast<byte>(fern))) {
                        tisch.Programm().FehlerLoggen("DreiMalDrei von Sitz " + Zahl(s.AmZug) +
                                                      " ungültig: " + Zahl(fern));
                        break;
                    }
                    wahl.DreiMalDreiWahl[drittel] = static_cast<byte>(fern);
                } else if (wahl.DreiMalDreiWahl[drittel] == 9) {
                    // The seat leading the third chooses: the computer's choice with the row, else
                    // the first kind not used (the human chose in his window before).
                    const byte computer = drittel == 0 ? DreiMalDreiComputerWahl
                                                       : tisch.Spieler().DreiMalDreiDrittelWaehlen(
                                                             s, tisch.RegelnAktuell(), drittel);
                    // A missing choice (9) or a kind not allowed for this third is replaced by the
                    // first free one, so the third is decided from here on.
                    wahl.DreiMalDreiWahl[drittel] =
                        computer != 9 && DreiMalDreiErlaubt(wahl.DreiMalDreiWahl, drittel, computer)
                            ? computer
                            : DreiMalDreiErsteFreie(wahl.DreiMalDreiWahl, drittel);
                    tisch.Link().SendeDreiMalDrei(tisch.Runde, drittel + 1, wahl.DreiMalDreiWahl[drittel]);
                }
                TrumpfWechseln(tisch, wahl.DreiMalDreiWahl[drittel]);
            }
            break;
        case Riesenslalom: {
            // The human's start is left to his window; without this break the default below would
            // be stored and the window would find nothing to ask.
            if (wahl.RiesenslalomModus == 9 && s.AmZug == 1 && !tisch.Autoplay1) break;
            // The maker of the trump is asked here, not the seat to move, because the row belongs
            // to the seat that chose it.
            if (wahl.RiesenslalomModus == 9 && TFernerSitz::Aktiv(tisch, s.TrumpfMacher)) {
                // Another table's seat chose the row: its start and change come over the link.
                int start = 0, wechsel = 0;
                if (!tisch.Link().RiesenslalomVon(tisch.Runde, s.TrumpfMacher, start, wechsel)) break;
                wahl.RiesenslalomModus = static_cast<byte>(start);
                wahl.RiesenslalomWechselStich = wechsel;
            } else if (wahl.RiesenslalomModus == 9) {
                // With no choice stored for a seat decided here, the round starts obenabe and
                // changes after five tricks.
                wahl.RiesenslalomModus = obenabe;
                wahl.RiesenslalomWechselStich = 5;
                tisch.Link().SendeRiesenslalom(tisch.Runde, obenabe, 5);
            }
            const byte start = wahl.RiesenslalomModus;
            const byte andere = start == obenabe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
            if (n == 0) TrumpfWechseln(tisch, start);
            // With a change after trick 5 the direction turns at card 20, before the sixth trick,
            // and stays so because neither test matches later. The test for > 0 matters:
            // AbHierBeimStich resets the value to 0, and 4 * 0 would match the very first card.
            if (wahl.RiesenslalomWechselStich > 0 && n == 4 * wahl.RiesenslalomWechselStich)
                TrumpfWechseln(tisch, andere);
            break;
        }
        default:
            break;
    }
}

// Called with the slot of the card about to be played, while the hand still holds it. The special
// rows are handled first, then Tutti takes its trump from the leading card of the trick.
void TSchieber::CoiffeurTrumpfWechselProKarte(TTisch& tisch, int slot) {
    if (tisch.Regeln.CoiffeurArt != Coiff2) return;
    CoiffeurTrumpfVorDerKarte(tisch);
    const TSpielSituation& s = tisch.Spiel;
    // Tutti: the first card of each trick names the trump.
    if (RundenZeile(tisch) == Tutti && s.KartenGespielt % 4 == 0 && IstSitz(s.AmZug) && IstSlot(slot)) {
        const byte farbe = s.Hand[s.AmZug][slot].Farbe;
        // A slot without a valid suit leaves the trump unchanged.
        if (IstFarbe(farbe)) TrumpfWechseln(tisch, farbe);
    }
}

// Enters the round into the row of the team that chose, then recomputes both totals from the whole
// table. From these follow the match standing, the status line, and either the end of the match or
// the messages between rounds.
void TSchieber::CoiffeurResultatAuswerten(TTisch& tisch) {
    const TSpielSituation& s = tisch.Spiel;
    const TCoiffeurjassWertung& w = CoiffeurjassWertung;
    // Without a valid maker the round is booked to the team of seat 1, which keeps the team index
    // at 1 or 2.
    const int macher = IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1;
    const int b = TeamVonSpieler(macher);
    const int andere = 3 - b;
    // The team's round points stand at its first seat.
    const std::int32_t punkte[3] = {0, s.Punkte[1], s.Punkte[2]};
    const int zeile = CoiffeurReihe;
    // A row number outside the table writes nothing; totals and messages are still worked out from
    // the rows already there.
    if (zeile >= 1 && zeile <= kCoiffeurjassZeilen) {
        CoiffeurjassPunkte[b][zeile] = punkte[b];
        // In a tournament the opponents' points of the same row are kept as well, under their own
        // team.
        if (w.Turnier) CoiffeurjassGegnerPunkte[andere][zeile] = punkte[andere];
    }
    std::int32_t total[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
    for (int t = 1; t <= 2; ++t) {
        total[t] = CoiffeurjassTotal(CoiffeurjassPunkte, CoiffeurjassGegnerPunkte, w, t);
        maximum[t] = CoiffeurjassMaximum(CoiffeurjassPunkte, CoiffeurjassGegnerPunkte, w, t);
    }
    // Partners share one total: seats 1 and 3 get that of team 1, seats 2 and 4 that of team 2.
    for (int i = 1; i <= 4; ++i) tisch.MatchStand[i] = total[TeamVonSpieler(i)];
    // Counts the filled rows of both teams together, so the match ends at twice the row count; the
    // messages below use it as the round number.
    const int gefuellt = CoiffeurjassGefuellt(CoiffeurjassPunkte);
    const bool online = tisch.Online().IstOnlineVerbunden();
    const bool org = tisch.Link().IstServer();
    // The round's points appear in brackets only behind the team that chose the row.
    tisch.SetzeStatusBox(TeamNamen(tisch, 1) + (b == 1 ? " (" + Zahl(punkte[1]) + ")" : "") + " - " +
                         TeamNamen(tisch, 2) + (b == 2 ? " (" + Zahl(punkte[2]) + ")" : "") + "  " +
                         Zahl(total[1]) + ":" + Zahl(total[2]));
    if (gefuellt == 2 * kCoiffeurjassZeilen) {
        if (!w.Turnier) tisch.Programm().AblaufcodeZeileMerken("SpielBeendet=1");
        tisch.set_state(w.Turnier ? 82 : 83, Spiel_beendet);
        tisch.MatchBeendet = 1;
        tisch.Programm().TurnierspielDateienLoeschen();
        if (online) {
            // Only the serving program sends the message, while the tournament result below does
            // not depend on that.
            if (org)
                tisch.Online().SendeAnOnlineClient(218,
                                                   "Coiffeurjass Schlussresultat " + TeamNamen(tisch, 1) +
                                                       " - " + TeamNamen(tisch, 2) + " " + Zahl(total[1]) +
                                                       ":" + Zahl(total[2]),
                                                   false);
            if (tisch.TurnierSpielNummer > 0) {
                ProSitz<std::int32_t> raenge{}, meldung{};
                for (int i = 1; i <= 4; ++i) {
                    const int t = TeamVonSpieler(i);
                    // A tie gives all four seats rank 2. Otherwise both winners get 1 and both
                    // losers 4: at 1200:1100 seats 1 and 3 get 1, seats 2 and 4 get 4.
                    raenge[i] = total[1] == total[2] ? 2 : total[t] > total[3 - t] ? 1 : 4;
                    meldung[i] = total[t];
                }
                tisch.Link().SchreibeTurnierResultat(meldung, raenge);
            }
        }
        CoiffeurExportieren(tisch);
        tisch.Entscheidungen().CoiffeurjassStandZeigen(tisch, true);
    } else {
        if (tisch.EinstellungBool("Allgemein", "ZwiResCoiffZeigen", true))
            tisch.Entscheidungen().CoiffeurjassStandZeigen(tisch, false);
        if (online && org && punkte[b] == kCoiffeurjassMatch)
            tisch.Online().SendeAnOnlineClient(218,
                                               "Coiffeurjass Runde " + Zahl(gefuellt) + ": " +
                                                   TeamNamen(tisch, b) + " machen einen " + Zahl(zeile) +
                                                   "x Match.",
                                               false);
        // The winner is announced once, as soon as a total lies strictly above the other team's
        // maximum. At 900 against a maximum of 880 the match is decided; at 880 against 880 it is
        // not. The flag stops later rounds from repeating the message.
        if (!CoiffeurSiegerGemeldet) {
            std::string text;
            if (total[2] > maximum[1])
                text = TeamNamen(tisch, 2) + " gewinnen gegen " + TeamNamen(tisch, 1) + ".";
            else if (total[1] > maximum[2])
                text = TeamNamen(tisch, 1) + " gewinnen gegen " + TeamNamen(tisch, 2) + ".";
            if (!text.empty()) {
                CoiffeurSiegerGemeldet = true;
                tisch.MatchEntschieden = true;
                if (online && org)
                    tisch.Online().SendeAnOnlineClient(
                        218, "Coiffeurjass Runde " + Zahl(gefuellt) + ": " + text, false);
            }
        }
    }
    // Each line lists the rows of team 1 and then those of team 2, from row 1 up, with a comma
    // after every number including the last.
    if (!w.Turnier) {
        std::string eigene, gegner;
        for (int t = 1; t <= 2; ++t)
            for (int z = 1; z <= kCoiffeurjassZeilen; ++z) {
                eigene += Zahl(CoiffeurjassPunkte[t][z]) + ",";
                gegner += Zahl(CoiffeurjassGegnerPunkte[t][z]) + ",";
            }
        tisch.Programm().AblaufcodeZeileMerken("CoiffPunkte_" + Zahl(tisch.Runde) + "=" + eigene);
        tisch.Programm().AblaufcodeZeileMerken("GegnerCoiffPunkte_" + Zahl(tisch.Runde) + "=" + gegner);
    }
}

// Writes the final table with local date, time and both pairs of names. Failures go to the error
// log only, so the end of the match carries on without the file.
void TSchieber::CoiffeurExportieren(TTisch& tisch) {
    const auto& ordner = tisch.Wertung.DatenOrdner;
    if (ordner.empty()) {
        tisch.Programm().FehlerLoggen("coiff.txt: kein Datenordner");
        return;
    }
    const common::TDatumTeile d = common::DecodeDateTime(JetztLokal());
    // The date needs ten characters and the time eight, plus the terminator; snprintf would cut
    // off longer text instead of writing past the buffer.
    char tag[16], zeit[16];
    std::snprintf(tag, sizeof tag, "%02d.%02d.%04d", d.Tag, d.Monat, d.Jahr);
    std::snprintf(zeit, sizeof zeit, "%02d:%02d:%02d", d.Stunde, d.Minute, d.Sekunde);
    const TCoiffTxt kopf{tag, zeit, tisch.Name(1) + ", " + tisch.Name(3),
                         tisch.Name(2) + ", " + tisch.Name(4)};
    // A failed export leaves the last table, and says so in the error log.
    if (!TextDateiErsetzen(ordner / "coiff.txt", CoiffTxtText(kopf, CoiffeurjassPunkte)))
        tisch.Programm().FehlerLoggen("coiff.txt konnte nicht geschrieben werden: " +
                                      (ordner / "coiff.txt").string());
}

}  // namespace duzo
