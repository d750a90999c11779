#pragma once
// The program's table link and online-client link: the program object's network services answer
// the table's two link roles with the offline table until the table network and the online
// client are built (TOhneTischNetz, TOhneOnlineClient name each step's owner).

#include "duzo/engine/umgebung/ohnenetz.h"
#include "duzo/shell/seams.h"

namespace duzo::shell {

class TNetzDienste : public TTischNetzDienste {
  public:
    bool IstNetzSpiel() override;
    bool IstServer() override;
    bool IstPositionVerbunden(int position) override;
    void SendeTrumpfAnsage(int position, int trumpf) override;
    int RundenMeldungVonSitz(int sitz) override;
    int FremdeKarte(const TSpielSituation& situation) override;
    void OnlineTimerPruefen(int runde) override;
    bool AlleRundeGemeldet(TTisch& tisch) override;
    bool AlleRundeGleich(TTisch& tisch) override;
    bool AbbruchWennTischUnvollstaendig() override;
    void SchreibeTurnierResultat(const ProSitz<std::int32_t>& punkte,
                                 const ProSitz<std::int32_t>& raenge) override;
    void SendeHandjassEntscheid(int runde, int sitz, bool spielt) override;
    void SendeWeisKartenWahl(const std::string& wort) override;

    bool IstOnlineVerbunden() override;
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override;
    void InfoKanalSenden(const std::string& text, int quelle) override;
    bool TurnierServerModus() override;
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& rundenLog) override;

  private:
    TOhneTischNetz FTischNetz;
    TOhneOnlineClient FOnline;
};

}  // namespace duzo::shell
