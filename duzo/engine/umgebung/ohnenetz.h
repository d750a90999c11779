/*
 * Lets a table run through the usual link interfaces with no other program attached: sends are
 * dropped, and queries answer at once without waiting. Questions about remote input get a "nothing
 * there" answer such as false, leer, -1 or an empty optional, while the two checks on whether all
 * seats have reached a round return true. Neither class adds fields, so no call influences a later
 * one and no order of calls is needed.
 */
#pragma once
// The table link and the online-client link while neither subsystem is built: an offline table
// with no online client. Each step names the subsystem that will own it.

#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo {

class TOhneTischNetz : public TTischLink {
  public:
    bool IstNetzSpiel() override;
    bool IstServer() override;
    bool IstPositionVerbunden(int position) override;
    void SendeTrumpfAnsage(int position, int trumpf) override;
    int RundenMeldungVonSitz(int sitz) override;
    int FremdeKarte(const TSpielSituation& situation) override;
    void OnlineTimerPruefen(int runde) override;
    // True means there is nobody to wait for. The answer is constant, so with false a caller that
    // polls it would never get past the wait.
    bool AlleRundeGemeldet(TTisch& tisch) override;
    bool AlleRundeGleich(TTisch& tisch) override;
    bool AbbruchWennTischUnvollstaendig() override;
    void SchreibeTurnierResultat(const ProSitz<std::int32_t>& punkte,
                                 const ProSitz<std::int32_t>& raenge) override;
    void SendeHandjassEntscheid(int runde, int sitz, bool spielt) override;
    void SendeWeisKartenWahl(const std::string& wort) override;
    void SendeWeisMacht(int runde, int sitz, int punkte) override;
    void SendeKarte(const TSpielSituation& spiel, int runde, int slot) override;
    int HandjassEntscheidVon(int runde, int position) override;
    // The two seat mappings return their argument unchanged, so each undoes the other: position 3
    // gives link seat 3, and link seat 3 gives position 3. No range check is made.
    int LinkSitzVonPosition(int position) override;
    int PositionVonLinkSitz(int sitz) override;
    void SendeVerteilung(const std::string& text, int runde) override;
    std::string EmpfangeneVerteilung(int runde) override;
    void MeldeSpielBeimServerAn() override;
    void TurnierRang4Merken(int runde, int kartenGespielt) override;
    // The other kinds' decisions.
    void SendeDiffAnsage(int position, int ansage) override;
    void SendeCoiffeurTrumpf(int position, int trumpf, int zeile) override;
    void SendeDreiMalDrei(int runde, int drittel, int trumpf) override;
    // Returns 9, the value for no choice received, so the result must not be used as a mode.
    int DreiMalDreiVon(int runde, int drittel, int position) override;
    void SendeRiesenslalom(int runde, int start, int wechsel) override;
    // Returns false without writing start or wechsel; the caller's old values survive and are no
    // answer.
    bool RiesenslalomVon(int runde, int position, int& start, int& wechsel) override;
    void SendeGebot(int position, int gebot, int runde) override;
    void SendeSticheAnsage(int position, int ansage) override;
    void SendeSticheTrumpf(int position, int trumpf) override;
    void SendeRundenStand(int runde) override;
    void SendeSidiGebot(int runde, int nr, int sitz, const TSidiNetzGebot& gebot) override;
    std::optional<TSidiNetzGebot> SidiGebotVon(int runde, int nr, int sitz) override;
    void SendeSidiDoppeln(int runde, int sitz) override;
    void SendeSidiBietenOffen(int runde) override;
    bool SidiBietenOffen(int runde) override;
    int SidiGebotNrBestaetigt(int runde) override;
    void SendeSidiKontrakt(int runde, const TSidiNetzKontrakt& kontrakt) override;
    std::optional<TSidiNetzKontrakt> SidiKontraktVon(int runde) override;
    void SidiNeuGebenStarten(int runde) override;
    bool SidiNeuGeben(int runde) override;
    void SendeZufallsStart(int farbe) override;
    int ZufallsTrumpfVon(int runde) override;
    void SendeDiffTrumpf(int sitz, int trumpf) override;
    int DiffTrumpfVon(int runde, int sitz) override;
    void SendeSpielUndRunde(int spielNummer, int runde) override;
    void SendeKartenKontrolle(const std::string& zeile) override;
    // Returns false and leaves karten as passed in, neither cleared nor filled.
    bool FremdeWeisMarken(int runde, int sitz, std::vector<int>& karten) override;
};

class TOhneOnlineClient : public TOnlineLink {
  public:
    bool IstOnlineVerbunden() override;
    // erzwungen makes no difference here: the text is dropped and false comes back either way.
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override;
    void InfoKanalSenden(const std::string& text, int quelle) override;
    bool TurnierServerModus() override;
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& rundenLog) override;
};

}  // namespace duzo
