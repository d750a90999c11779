// The Schieber trump choice in the main loop: the first hand names the trump or pushes, the
// partner names it after a push, the first hand picks the slalom's direction, play starts.
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/tisch.h"

namespace duzo {

namespace {
std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}
}  // namespace

// Round 3 gives "SchieberTrumpf_R3". The states append their own suffix and use the same key for
// reading a recorded choice and for noting a new one, so both uses must stay alike.
std::string TTisch::SchieberTrumpfSchluessel() const {
    return "SchieberTrumpf_R" + Zahl(Runde);
}

// A trump mode read from the game-code log or a peer: a value that is no trump mode the table can
// play is logged and ignored.
std::optional<byte> TTisch::TrumpfWert(const std::optional<std::string>& wert, const std::string& herkunft) {
    if (!wert) return std::nullopt;
    try {
        std::size_t ende = 0;
        const int n = std::stoi(*wert, &ende);
        // The check of ende refuses trailing text such as "3x". Text that is no number, or too
        // large for an int, makes stoi throw and ends in the same log line.
        if (ende == wert->size() && n >= 0 && n < FarbenAnzahl) return static_cast<byte>(n);
    } catch (const std::exception&) {
    }
    Umg().FehlerLoggen(herkunft + "=" + *wert + " ungültig");
    return std::nullopt;
}

// An invalid report is logged and becomes leer, which Zustand43 and Zustand44 treat as no answer
// and therefore do not move on.
int TTisch::RemoteTrumpf(int sitz) {
    const int wert = Umg().RundenMeldungVonSitz(sitz);
    if (wert >= 0 && wert < FarbenAnzahl) return wert;
    Umg().FehlerLoggen("Trumpfmeldung von Sitz " + Zahl(sitz) + " ungültig: " + Zahl(wert));
    return leer;
}

// True where the choice has to come from a peer instead of being computed here. Seat 3 is remote
// only while connected. Seats 2 and 4 are judged together: one connected opponent makes both
// remote, and a client waits for them even when neither is connected, while the server then
// computes them itself.
bool TTisch::IstFernerTrumpfSitz(int sitz) {
    if (!Umg().IstNetzSpiel() || sitz == 1) return false;
    if (sitz == 3) return Umg().IstPositionVerbunden(3);
    return Umg().IstPositionVerbunden(2) || Umg().IstPositionVerbunden(4) || !Umg().IstServer();
}

// Returns false for a push and true with a playable trump in the out parameter. After a push the
// seat may not push again, so the result is then true in any case.
bool TTisch::Was_SchieberTrumpf(bool geschoben_, int sitz, byte& trumpf) {
    Umg().ProtokollSenden("proc Was_SchieberTrumpf r=" + Zahl(Runde) + " m=" + (geschoben_ ? "1" : "0") +
                          " s=" + Zahl(sitz));
    trumpf = geschoben;
    const TSpielSituation kopie = Spiel;
    // The call stands left of the || on purpose: with geschoben_ first it would be skipped after a
    // push, and the trump would fall back to Herz below.
    const bool gemacht =
        Umg().SchieberTrumpfWaehlen(kopie, sitz, geschoben_, MatchStand, trumpf) || geschoben_;
    if (!gemacht) {
        trumpf = geschoben;
        SchieberGeschobenMeldung(sitz);
        return false;
    }
    if (trumpf >= FarbenAnzahl || trumpf == geschoben || trumpf == leer) trumpf = Herz;
    // Zustand62 relies on this side effect to learn the direction a computed choice wants.
    if (trumpf == obeslalom || trumpf == undeslalom) SlalomRichtung = trumpf;
    return true;
}

void TTisch::SchieberGeschobenMeldung(int sitz) {
    if (!IstSitz(sitz)) return;
    // Partners sit two apart: 1 with 3 and 2 with 4.
    const int partner = sitz > 2 ? sitz - 2 : sitz + 2;
    SetzeStatusBox(Name(sitz) + " hat geschoben. " + Name(partner) + " überlegt...   ( " +
                   Zahl(MatchStand[1]) + ":" + Zahl(MatchStand[2]) + " )");
}

// The chosen trump applied to the hands: strengths, points, counts and the table reset.
void TTisch::TrumpfAufHaende() {
    // Callers set Spiel.Trumpf first, because the hands are valued for that trump.
    StaerkenUndPunkteSetzen(Spiel, Modus);
    KartenZaehlen(Spiel);
    Geber.TischZuruecksetzen(Spiel, RegelnAktuell());
}

void TTisch::SchieberTrumpfDialogWahl(byte trumpf) {
    if (trumpf >= FarbenAnzahl) return;
    // For the first hand the state carries the answer, and Zustand43 reads it after the dialog.
    // The trump is stored before the state changes, so Im_Spiel is never seen with an old trump.
    if (TischStatus == TSchieber_1MachtVorhand) {
        if (trumpf == geschoben) {
            set_state(66, geschobentrumpf);
        } else {
            Spiel.Trumpf = trumpf;
            set_state(67, Im_Spiel);
        }
    } else if (TischStatus == TSchieber_1MachtGeschoben && trumpf != geschoben) {
        // The state is left alone here; Zustand44 takes the trump from Spiel.Trumpf and moves on
        // itself.
        Spiel.Trumpf = trumpf;
    }
}

// Asks for the first hand's decision in a fixed order: recorded log, own seat, remote seat,
// computed choice. It ends in Im_Spiel, in geschobentrumpf, or with the state unmoved when a
// remote seat has not given a usable answer.
void TTisch::Zustand43() {
    const int vorhand = NaechsterSpieler(Spiel.Geber);
    const std::string schluessel = SchieberTrumpfSchluessel();
    if (Runde == 1 && Regeln.CoiffeurArt == Kein && Spiel.Geber != 4) Umg().NaechstesSpielBerechnen(*this);
    SetzeStatusBox("Will " + Name(vorhand) + " trumpfen?" + "  ( Stand:" + Zahl(MatchStand[1]) + "-" +
                   Zahl(MatchStand[2]) + " ) (" +
                   (ZielrundenAktiv ? Zahl(Runde) + "/" + Zahl(Zielrunden) + " Runden)"
                                    : Zahl(Regeln.Zielpunkte) + ")"));
    // Shared by the choices that come without the dialog or the log. The trump thread's halt is
    // awaited before the trump and the hands change.
    auto macht = [&](int sitz, byte trumpf) {
        Umg().TrumpfThreadHaltAbwarten(2);
        SetzeStatusBox(Name(sitz) + " macht " + TrumpfName(trumpf) + " Trumpf.");
        Spiel.Trumpf = trumpf;
        TrumpfAufHaende();
        set_state(196, Im_Spiel);
    };
    const auto aufgezeichnet =
        TrumpfWert(Umg().AblaufcodeWert(schluessel + "_Vorhand"), schluessel + "_Vorhand");
    // Values from geschoben upwards are not taken as a made trump; a push is recorded under its
    // own key, read in the next branch.
    if (aufgezeichnet && *aufgezeichnet < geschoben) {
        Spiel.Trumpf = *aufgezeichnet;
        TrumpfAufHaende();
        set_state(197, Im_Spiel);
    } else if (Umg().AblaufcodeWert(schluessel + "_VorhandSchiebt") == std::optional<std::string>("1")) {
        set_state(198, geschobentrumpf);
    } else if (vorhand == 1) {
        set_state(199, TSchieber_1MachtVorhand);
        if (Autoplay1) {
            byte trumpf = leer;
            if (!Was_SchieberTrumpf(false, 1, trumpf))
                set_state(200, geschobentrumpf);
            else
                macht(1, trumpf);
        } else {
            if (Runde == 1 && !Umg().IstNetzSpiel()) BefehlPosten(29, 0);
            // On 999 the tick ends at once, so the closing part below neither announces nor
            // records anything.
            if (Umg().SchieberTrumpfMachenZeigen(*this) == 999) {
                tickAbbruch_ = true;
                return;
            }
            // The dialog's answer arrives through the state: SchieberTrumpfDialogWahl sets
            // Im_Spiel together with the trump.
            if (TischStatus == Im_Spiel) {
                Umg().TrumpfThreadBeenden(3);
                TrumpfAufHaende();
                SetzeStatusBox(Name(1) + " macht " + TrumpfName(Spiel.Trumpf) + " Trumpf.");
                Umg().TrumpfZeigen(Spiel.Trumpf);
            } else {
                Umg().SendeTrumpfAnsage(1, geschoben);
                SetzeStatusBox("Sie haben geschoben. " + Name(3) + " wird Trumpf machen.");
            }
        }
    } else if (IstFernerTrumpfSitz(vorhand)) {
        const int wert = RemoteTrumpf(vorhand);
        if (wert == geschoben) {
            set_state(201, geschobentrumpf);
        } else if (wert != leer) {
            const int partner = vorhand > 2 ? vorhand - 2 : vorhand + 2;
            // A slalom direction from the first hand while its partner reports GSlalom belongs to
            // a round that was already pushed. The push is caught up here, and Zustand44 and
            // Zustand62 then take the two reports in turn.
            if ((wert == obeslalom || wert == undeslalom) && RemoteTrumpf(partner) == GSlalom)
                set_state(202, geschobentrumpf);
            else if (wert < geschoben)
                macht(vorhand, static_cast<byte>(wert));
        }
    } else {
        byte trumpf = leer;
        if (!Was_SchieberTrumpf(false, vorhand, trumpf)) {
            Umg().SendeTrumpfAnsage(vorhand, geschoben);
            set_state(203, geschobentrumpf);
        } else {
            macht(vorhand, trumpf);
        }
    }
    SchieberTrumpfGemacht = TischStatus == Im_Spiel;
    if (TischStatus == Im_Spiel) {
        Spiel.TrumpfMacher = vorhand;
        // A flag, not a seat: 1 when the first hand made the trump itself, 0 when Zustand64 ends a
        // pushed round.
        Spiel.Vorhand = 1;
        Umg().SendeTrumpfAnsage(vorhand, Spiel.Trumpf);
        Umg().TrumpfZeigen(Spiel.Trumpf);
        StoeckHalter = StoeckHalterLive();
        // Cleared so that a remembered direction does not reach the slalom of a later round.
        SlalomRichtung = leer;
        Umg().AblaufcodeZeileMerken(schluessel + "_Vorhand=" + Zahl(Spiel.Trumpf));
    } else if (TischStatus == geschobentrumpf) {
        Umg().AblaufcodeZeileMerken(schluessel + "_VorhandSchiebt=1");
    }
}

void TTisch::Zustand44() {
    // The first hand's partner: with dealer 1 the first hand is seat 2 and this is seat 4.
    const int sitz = NaechsterSpieler(Spiel.Geber + 2);
    const std::string schluessel = SchieberTrumpfSchluessel() + "_Geschoben";
    // A choice known here, by log, dialog or computation, is kept apart from one reported by a
    // peer; the former wins if set.
    int eigene = leer, ferne = leer;
    if (const auto wert = TrumpfWert(Umg().AblaufcodeWert(schluessel), schluessel);
        wert && (*wert <= undeslalom || *wert == GSlalom)) {
        Spiel.Trumpf = *wert;
        eigene = *wert;
    } else if (sitz == 1) {
        set_state(204, TSchieber_1MachtGeschoben);
        if (Autoplay1) {
            byte trumpf = leer;
            Was_SchieberTrumpf(true, 1, trumpf);
            Spiel.Trumpf = trumpf;
        } else if (Umg().SchieberTrumpfMachenZeigen(*this) == 999) {
            tickAbbruch_ = true;
            return;
        }
        eigene = Spiel.Trumpf;
    } else if (IstFernerTrumpfSitz(sitz)) {
        ferne = RemoteTrumpf(sitz);
    } else {
        byte trumpf = leer;
        Was_SchieberTrumpf(true, sitz, trumpf);
        eigene = trumpf == undeslalom ? static_cast<int>(GSlalom) : trumpf;
    }
    Marke("9f");
    // After a push the partner names just the slalom. Either direction is therefore reduced to
    // GSlalom, and the first hand picks the direction in Zustand62.
    if (eigene == obeslalom || eigene == undeslalom) eigene = GSlalom;
    if (ferne == obeslalom || ferne == undeslalom) ferne = GSlalom;
    if (ferne == geschoben) ferne = leer;
    // Without a choice nothing is announced or recorded, and the table does not move on to the
    // start of play.
    if (eigene == leer && ferne == leer) return;
    const int wahl = eigene != leer ? eigene : ferne;
    Umg().TrumpfThreadBeenden(3);
    Spiel.Trumpf = static_cast<byte>(wahl);
    SetzeStatusBox(Name(sitz) + " macht " + TrumpfName(wahl) + ".");
    Umg().AblaufcodeZeileMerken(schluessel + "=" + Zahl(wahl));
    // The slalom is announced at once because the first hand still has to answer it; other trumps
    // are announced in Zustand64 for a net game.
    if (wahl == GSlalom) {
        Umg().SendeTrumpfAnsage(sitz, GSlalom);
        set_state(205, WarteAufSlalomGeschobenTrumpf);
    } else {
        set_state(206, MacheTrumpfUndStarte);
    }
}

void TTisch::Zustand62() {
    const int vorhand = NaechsterSpieler(Spiel.Geber);
    const std::string schluessel = SchieberTrumpfSchluessel() + "_SlalomObeOderUnde";
    if (const auto wert = TrumpfWert(Umg().AblaufcodeWert(schluessel), schluessel);
        wert && (*wert == obeslalom || *wert == undeslalom)) {
        SlalomRichtung = *wert;
        Spiel.Trumpf = *wert;
    } else if (vorhand == 1 && !Autoplay1) {
        Umg().SlalomObeOderUndeZeigen(*this);
        if (Umg().IstNetzSpiel() && TischStatus == Fertig) {
            tickAbbruch_ = true;
            return;
        }
        Spiel.Trumpf = SlalomRichtung;
    } else if (IstFernerTrumpfSitz(vorhand)) {
        Spiel.Trumpf = static_cast<byte>(RemoteTrumpf(vorhand));
    } else {
        // A direction may already stand here from the partner's computed choice in Zustand44.
        // Otherwise the first hand's choice is run for its side effect on SlalomRichtung alone,
        // and obeslalom is taken if it names something else.
        if (SlalomRichtung == leer) {
            byte trumpf = leer;
            Was_SchieberTrumpf(false, vorhand, trumpf);
            if (SlalomRichtung == leer) SlalomRichtung = obeslalom;
        }
        Spiel.Trumpf = SlalomRichtung;
    }
    // Any other value, such as leer from a remote seat, keeps the state, so play cannot start
    // without a direction.
    if (Spiel.Trumpf == obeslalom || Spiel.Trumpf == undeslalom) {
        if (Umg().IstNetzSpiel()) Umg().SendeTrumpfAnsage(vorhand, Spiel.Trumpf);
        Umg().AblaufcodeZeileMerken(schluessel + "=" + Zahl(Spiel.Trumpf));
        set_state(207, MacheTrumpfUndStarte);
    }
}

void TTisch::Zustand64() {
    Umg().TrumpfThreadHaltAbwarten(3);
    const int vorhand = NaechsterSpieler(Spiel.Geber);
    // The partner counts as trump maker even in a slalom whose direction the first hand chose; the
    // announcement below does name the first hand then.
    Spiel.TrumpfMacher = vorhand > 2 ? vorhand - 2 : vorhand + 2;
    Spiel.Vorhand = 0;
    TrumpfAufHaende();
    if (Umg().IstNetzSpiel())
        Umg().SendeTrumpfAnsage(
            (Spiel.Trumpf == obeslalom || Spiel.Trumpf == undeslalom) ? vorhand : Spiel.TrumpfMacher,
            Spiel.Trumpf);
    Umg().TrumpfZeigen(Spiel.Trumpf);
    StoeckHalter = StoeckHalterLive();
    SlalomRichtung = leer;
    set_state(208, Im_Spiel);
}

}  // namespace duzo
