#pragma once
// What the Schieber player keeps for one table: its files and log, the learned values, the round
// statistics, the push hands and the trump-maker hands, and the data its inference reads, rebuilt
// at each round start and at each shown Weis. A search takes a copy of that data (SucheErstellen),
// so the GUI thread may publish the next round's while the trump thread still works on its own.

#include <memory>
#include <mutex>

#include "common/inidatei.h"
#include "duzo/schieber/coiffeur.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/denklog.h"
#include "duzo/schieber/lernwerte.h"
#include "duzo/schieber/schieberumgebung.h"
#include "duzo/schieber/schiebstatistik.h"
#include "duzo/schieber/trumpfmacherstatistik.h"
#include "duzo/schieber/wissensschritte.h"

namespace duzo::schieber {

class TSchieberTischDaten {
  public:
    TSchieberTischDaten(TDateiDienst& dateien, common::TIniDatei& optionen,
                        TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

    // Round start (GUI thread), of a Schieber or a Sidi Barrani round: the discard conventions from
    // the options file (the no-trump ones in the Schieber game kind), the player's conventions and
    // Coiffeur rows, the round statistics of the valuation and target (not in Sidi Barrani); the
    // trump-maker hands are read again at their next use. The opponents' random conventions come
    // from the deal's number `deal` alone.
    void RundeStarten(const TRegeln& regeln, const TSchieberSpielerRegeln& spieler,
                      const TCoiffeurZeilen& zeilen, std::int32_t deal = 0);
    // The local player's conventions as the options file holds them now.
    TSchieberSpielerRegeln SpielerRegelnLesen() const;
    // The local player's conventions changed in the running round (the settings were closed).
    void SpielerRegelnSetzen(const TSchieberSpielerRegeln& spieler);
    // A Weis was shown: the gaps beside it.
    void WeisGezeigt(const TSpielSituation& spiel);
    // The suit wishes of the round so far: each seat's first discard read by its conventions.
    void FarbWunschSetzen(const TSpielSituation& spiel);

    // A search on a copy of the current data, refining through `tisch` for everything else.
    std::unique_ptr<TSchieberSuche> SucheErstellen(TGeberUmgebung& tisch);
    TSchieberWissensDaten Daten() const;
    // The Coiffeur-Schieber's bank (cbank2.res), read at its first use; a missing file is created
    // empty, refused records are logged under "cbank".
    const TCoiffeurBank& CoiffeurBank();
    // A finished Coiffeur-Schieber match goes into cbank2.res, once per match (until the next round
    // start); the bank in memory keeps what it read. The caller's random sequence is left as it was.
    void CoiffeurBankSchreiben(const TCoiffeurPunkte& tabelle);

    TDateiDienst& Dateien;
    TSchieberUmgebung& Umgebung;
    TDenkLog DenkLog;
    TLernwerte Lernwerte;
    TRundenStatistikSpeicher RundenStatistik;
    TGeschobenCache Geschoben;
    TTrumpfmacherStatistik Trumpfmacher;

  private:
    common::TIniDatei& optionen_;
    mutable std::mutex sperre_;
    std::unique_ptr<TCoiffeurBank> coiffeurBank_;
    bool coiffeurBankGeschrieben_ = false;
    TSchieberWissensDaten daten_;
};

}  // namespace duzo::schieber
