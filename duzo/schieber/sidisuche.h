#pragma once
// The Schieber card search as the Sidi Barrani player asks it (players::TSidiKartenSuche): the
// suit-trump search or the search of obenabe, undenufe and Slalom, each play-out rated by the Sidi
// contract's win chance, its samples bent to the auction. The program builds one on the Schieber
// player's services and hands it to the Sidi player.

#include <cstdint>
#include <memory>

#include "duzo/players/sidisuche.h"
#include "duzo/schieber/spielerdienste.h"

namespace duzo::schieber {

class TSidiSchieberSuche : public players::TSidiKartenSuche {
  public:
    // On the GUI thread's services of the Schieber player.
    TSidiSchieberSuche(TSpielerDienste& dienste, TSuchUhr& uhr);
    // On a thread's own copy of them.
    TSidiSchieberSuche(std::shared_ptr<TSpielerDienste> kopie, TSuchUhr& uhr);

    players::TSidiSuchErgebnis Suchen(const players::TSidiSuchAuftrag& auftrag,
                                      players::TSidiSiegChanceCache& cache) override;
    std::unique_ptr<players::TSidiKartenSuche> FuerThread() override;

    // How often the Schieber player's inference steps refined a sample of these searches.
    std::int64_t SchieberSchritte = 0;

  private:
    std::shared_ptr<TSpielerDienste> kopie_;
    TSpielerDienste& dienste_;
    TSuchUhr& uhr_;
};

}  // namespace duzo::schieber
