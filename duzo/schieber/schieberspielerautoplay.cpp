// The administrator's autoplay at a networked table: seat 1's answer to its partner's push,
// computed on a thread of its own while seat 3 still chooses.
#include <atomic>
#include <exception>
#include <memory>

#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/schieberspieler.h"

namespace duzo::schieber {

void TSchieberSpieler::AutoplayStarten(TTisch& tisch) {
    TTischLink& link = tisch.Link();
    // Only when seat 3 chooses first and may push to seat 1: anything kept of an earlier deal goes.
    if (!link.IstNetzSpiel() || tisch.Modus != AlveraSchieber || tisch.Regeln.CoiffeurArt != Kein ||
        tisch.Spiel.Geber != 2 || !tisch.autoplaytimer.Enabled || !link.IstPositionVerbunden(3)) {
        autoplay_.Zuruecksetzen();
        autoplayRunde_ = 0;
        autoplayDienste_.reset();
        return;
    }
    const std::int32_t runde = tisch.Runde;
    // Everything the choice reads is copied here, on the table's thread.
    const TTrumpfEingabe e = TrumpfEingabe(tisch, tisch.Spiel, runde, 1, true);
    autoplay_.Zuruecksetzen();
    autoplayRunde_ = runde;
    autoplayDienste_ = e.Dienste;
    TSuchUhr& uhr = uhr_;
    TBefehlsPost& post = tisch.Programm();
    autoplay_.Starten(
        tisch.Spiel, runde,
        [e, auftrag = std::make_shared<TTrumpfWahlAuftrag>(*e.Auftrag),
         &uhr](const TSpielSituation&) -> byte {
            const std::atomic<bool> halt{false};
            try {
                const TTrumpfWahlErgebnis ergebnis = TrumpfAufKopie(e, *auftrag, uhr, halt);
                // Seat 1 was pushed to: it must name a trump.
                return ergebnis.Trumpf == leer || ergebnis.Trumpf == geschoben ? static_cast<byte>(Herz)
                                                                               : ergebnis.Trumpf;
            } catch (const std::exception&) {
                auftrag->Halt = nullptr;
                return leer;
            }
        },
        [&post] { post.BefehlPosten(41, 1); });
}

bool TSchieberSpieler::AutoplayTrumpfAbholen(TTisch& tisch, byte& trumpf, bool& wartet) {
    trumpf = leer;
    wartet = false;
    // No job for this round (not started, or the round was dealt again): the table chooses itself.
    if (autoplayRunde_ == 0 || autoplayRunde_ != tisch.Runde) return false;
    if (autoplay_.Abholen(tisch.Runde, tisch.Programm().TickZahl(), tisch.BModeAktiv, trumpf)) {
        // What the thread's search learned is stored now, on this thread.
        autoplay_.Abwarten();
        if (autoplayDienste_) dienste_.Nachtragen(*autoplayDienste_);
        autoplayDienste_.reset();
        autoplayRunde_ = 0;
        return true;
    }
    wartet = autoplay_.TischWartet();
    if (!wartet) {
        // The thread found no trump: the table chooses itself.
        autoplayRunde_ = 0;
        autoplayDienste_.reset();
    }
    return false;
}

}  // namespace duzo::schieber
