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

// Builds the log key of this round. The later steps append their own part, so round 3 yields
// SchieberTrumpf_R3_Vorhand, SchieberTrumpf_R3_Geschoben or SchieberTrumpf_R3_SlalomObeOderUnde.
std::string TTisch::SchieberTrumpfSchluessel() const {
    return "SchieberTrumpf_R" + Zahl(Runde);
}

// A trump mode read from the game-code log or a peer: a value that is no trump mode the table can
// play is logged and ignored.
std::optional<byte> TTisch::TrumpfWert(const std::optional<std::string>& wert, const std::string& herkunft) {
    // A missing value is no error and returns without a log entry, unlike a value that is present
    // but unusable.
    if (!wert) return std::nullopt;
    try {
        std::size_t ende = 0;
        const int n = std::stoi(*wert, &ende);
        // The whole text has to be the number: for "3x" stoi stops at 1 of 2 characters and the
        // value is refused. Empty, non-numeric or overflowing text makes stoi throw, and the empty
        // handler then leads to the same log entry.
        if (ende == wert->size() && n >= 0 && n < FarbenAnzahl) return static_cast<byte>(n);
    } catch (const std::exception&) {
    }
    Programm().FehlerLoggen(herkunft + "=" + *wert + " ungültig");
    return std::nullopt;
}

// A report outside 0 to FarbenAnzahl - 1 is logged and becomes leer, the value
// GeschobenTrumpfSchritt takes as no choice.
int TTisch::RemoteTrumpf(int sitz) {
    const int wert = Link().RundenMeldungVonSitz(sitz);
    if (wert >= 0 && wert < FarbenAnzahl) return wert;
    Programm().FehlerLoggen("Trumpfmeldung von Sitz " + Zahl(sitz) + " ungültig: " + Zahl(wert));
    return leer;
}

// Asks the computer player for the trump. False means the seat pushes and trumpf holds geschoben;
// true means trumpf holds a mode that can be played. With geschoben_ set the result is true in
// every case, because a second push does not exist.
bool TTisch::Was_SchieberTrumpf(bool geschoben_, int sitz, byte& trumpf) {
    if (Programm().ProtokollAktiv())
        Programm().ProtokollSenden("proc Was_SchieberTrumpf r=" + Zahl(Runde) +
                                   " m=" + (geschoben_ ? "1" : "0") + " s=" + Zahl(sitz));
    trumpf = geschoben;
    const TSpielSituation kopie = Spiel;
    // The player's call stands left of the ||, so it runs after a push too and can still fill
    // trumpf.
    const bool gemacht =
        Spieler().SchieberTrumpfWaehlen(kopie, sitz, geschoben_, MatchStand, trumpf) || geschoben_;
    if (!gemacht) {
        trumpf = geschoben;
        SchieberGeschobenMeldung(sitz);
        return false;
    }
    // Catches a choice that named nothing usable. After a push, for instance, trumpf may still
    // hold the geschoben it was preset with, and the round is then played with Herz.
    if (trumpf >= FarbenAnzahl || trumpf == geschoben || trumpf == leer) trumpf = Herz;
    if (trumpf == obeslalom || trumpf == undeslalom) Schieber().SlalomRichtung = trumpf;
    return true;
}

// An announcement older than the stored one is dropped: with Kennung 7 stored, 6 is ignored while
// 7 and 8 overwrite it.
void TTisch::TrumpfAnsageMerken(int sitz, byte wert, std::int32_t extra, std::int32_t kennung) {
    if (!IstSitz(sitz) || TrumpfAnsagen[sitz].Kennung > kennung) return;
    TrumpfAnsagen[sitz] = {kennung, wert, extra};
}

// Only an announcement of exactly the current round counts; one left from another round reads as
// leer.
byte TTisch::TrumpfAnsageLesen(int sitz) const {
    if (!IstSitz(sitz) || TrumpfAnsagen[sitz].Kennung != RundenKennung()) return leer;
    return TrumpfAnsagen[sitz].Wert;
}

void TTisch::TrumpfAnsagenLoeschen() {
    TrumpfAnsagen = ProSitz<TTrumpfAnsage>{};
}

void TTisch::SchieberGeschobenMeldung(int sitz) {
    if (!IstSitz(sitz)) return;
    // Partners sit opposite each other: seat 1 gives 3, seat 4 gives 2.
    const int partner = sitz > 2 ? sitz - 2 : sitz + 2;
    SetzeStatusBox(Name(sitz) + " hat geschoben. " + Name(partner) + " überlegt...   ( " +
                   Zahl(MatchStand[1]) + ":" + Zahl(MatchStand[2]) + " )");
}

// The chosen trump applied to the hands: strengths, points, counts and the table reset.
void TTisch::TrumpfAufHaende() {
    // Spiel.Trumpf has to be set before this runs, since the strengths and points follow from it.
    StaerkenUndPunkteSetzen(Spiel, Modus);
    KartenZaehlen(Spiel);
    Geber.TischZuruecksetzen(Spiel, RegelnAktuell());
}

// Turns the human's choice into a state change. The same value means different things by
// TischStatus: the first hand may push or name, while the partner can only name, so a second push
// is ignored.
void TTisch::SchieberTrumpfDialogWahl(byte trumpf) {
    if (trumpf >= FarbenAnzahl) return;
    if (TischStatus == TSchieber_1MachtVorhand) {
        if (trumpf == geschoben) {
            set_state(66, geschobentrumpf);
        } else {
            Spiel.Trumpf = trumpf;
            set_state(67, Im_Spiel);
        }
    } else if (TischStatus == TSchieber_1MachtGeschoben && trumpf != geschoben) {
        // Only the trump is stored here; the state stays as it is.
        Spiel.Trumpf = trumpf;
    }
}

void TTisch::SchieberTrumpfMachen(int sitz, byte trumpf) {
    // The wait comes before the trump and the hands are changed, so that the trump thread is not
    // still calculating on them.
    Spieler().TrumpfThreadHaltAbwarten(2);
    SetzeStatusBox(Name(sitz) + " macht " + TrumpfName(trumpf) + " Trumpf.");
    Spiel.Trumpf = trumpf;
    TrumpfAufHaende();
    set_state(196, Im_Spiel);
}

void TTisch::VorhandTrumpfSchritt() {
    const int vorhand = NaechsterSpieler(Spiel.Geber);
    const std::string schluessel = SchieberTrumpfSchluessel();
    if (Runde == 1 && Regeln.CoiffeurArt == Kein && Spiel.Geber != 4)
        Spieler().NaechstesSpielBerechnen(*this);
    SetzeStatusBox("Will " + Name(vorhand) + " trumpfen?" + "  ( Stand:" + Zahl(MatchStand[1]) + "-" +
                   Zahl(MatchStand[2]) + " ) (" +
                   (Schieber().ZielrundenAktiv ? Zahl(Runde) + "/" + Zahl(Schieber().Zielrunden) + " Runden)"
                                               : Zahl(Regeln.Zielpunkte) + ")"));
    // The seat's decision comes back through TischStatus: Im_Spiel for a named trump,
    // geschobentrumpf for a push. With any other state nothing is announced or logged below.
    Sitze.VorhandTrumpf(*this, vorhand);
    if (tickAbbruch_) return;
    Schieber().SchieberTrumpfGemacht = TischStatus == Im_Spiel;
    if (TischStatus == Im_Spiel) {
        Spiel.TrumpfMacher = vorhand;
        // 1 marks a trump named by the first hand, 0 one named after a push; SchieberRundeWerten
        // reads this when it counts the trump types.
        Spiel.Vorhand = 1;
        Link().SendeTrumpfAnsage(vorhand, Spiel.Trumpf);
        if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(Spiel.Trumpf);
        Schieber().StoeckHalter = StoeckHalterLive();
        Schieber().SlalomRichtung = leer;
        Programm().AblaufcodeZeileMerken(schluessel + "_Vorhand=" + Zahl(Spiel.Trumpf));
    } else if (TischStatus == geschobentrumpf) {
        Programm().AblaufcodeZeileMerken(schluessel + "_VorhandSchiebt=1");
    }
}

void TTisch::GeschobenTrumpfSchritt() {
    // The first hand's partner. For dealers 3 and 4 the argument is 5 and 6, so this counts on
    // NaechsterSpieler taking values above 4.
    const int sitz = NaechsterSpieler(Spiel.Geber + 2);
    const std::string schluessel = SchieberTrumpfSchluessel() + "_Geschoben";
    int wahl = Sitze.GeschobenTrumpf(*this, sitz);
    if (tickAbbruch_) return;
    Marke("9f");
    // The partner may only say slalom; the direction belongs to the first hand, so a choice that
    // already carries one is reduced to GSlalom.
    if (wahl == obeslalom || wahl == undeslalom) wahl = GSlalom;
    // No decision yet: the thread, the trump and the state are left untouched.
    if (wahl == leer) return;
    Spieler().TrumpfThreadBeenden(3);
    Spiel.Trumpf = static_cast<byte>(wahl);
    TrumpfAnsageMerken(sitz, static_cast<byte>(wahl), 0, RundenKennung());
    SetzeStatusBox(Name(sitz) + " macht " + TrumpfName(wahl) + ".");
    Programm().AblaufcodeZeileMerken(schluessel + "=" + Zahl(wahl));
    // Slalom is announced at once because the first hand still has to choose. The other modes are
    // announced in GeschobenTrumpfAnwenden.
    if (wahl == GSlalom) {
        Link().SendeTrumpfAnsage(sitz, GSlalom);
        set_state(205, WarteAufSlalomGeschobenTrumpf);
    } else {
        set_state(206, MacheTrumpfUndStarte);
    }
}

void TTisch::SlalomRichtungSchritt() {
    const int vorhand = NaechsterSpieler(Spiel.Geber);
    const std::string schluessel = SchieberTrumpfSchluessel() + "_SlalomObeOderUnde";
    Sitze.SlalomRichtung(*this, vorhand);
    if (tickAbbruch_) return;
    // Spiel.Trumpf holds GSlalom until the first hand has chosen; as long as it does, the state
    // does not move on.
    if (Spiel.Trumpf == obeslalom || Spiel.Trumpf == undeslalom) {
        if (Link().IstNetzSpiel()) Link().SendeTrumpfAnsage(vorhand, Spiel.Trumpf);
        Programm().AblaufcodeZeileMerken(schluessel + "=" + Zahl(Spiel.Trumpf));
        set_state(207, MacheTrumpfUndStarte);
    }
}

void TTisch::GeschobenTrumpfAnwenden() {
    Spieler().TrumpfThreadHaltAbwarten(3);
    const int vorhand = NaechsterSpieler(Spiel.Geber);
    // The partner made the trump: with first hand 4 this is seat 2.
    Spiel.TrumpfMacher = vorhand > 2 ? vorhand - 2 : vorhand + 2;
    Spiel.Vorhand = 0;
    TrumpfAufHaende();
    // A slalom direction goes out in the name of the first hand, who picked it, although the
    // partner counts as TrumpfMacher.
    if (Link().IstNetzSpiel())
        Link().SendeTrumpfAnsage(
            (Spiel.Trumpf == obeslalom || Spiel.Trumpf == undeslalom) ? vorhand : Spiel.TrumpfMacher,
            Spiel.Trumpf);
    if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(Spiel.Trumpf);
    Schieber().StoeckHalter = StoeckHalterLive();
    // The direction now lives in Spiel.Trumpf; the stored one must not carry over into a later
    // choice.
    Schieber().SlalomRichtung = leer;
    set_state(208, Im_Spiel);
}

}  // namespace duzo
