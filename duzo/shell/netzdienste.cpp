/*
 * Joins two separate link objects behind one interface: each method passes its arguments on
 * unchanged and returns the answer it gets. Calls about the table's network go to FTischNetz,
 * calls about the online client to FOnline, and neither member learns of the other here. No method
 * checks, stores or converts anything, so how a call behaves is decided in the member's class.
 */
#include "duzo/shell/netzdienste.h"

namespace duzo::shell {

bool TNetzDienste::IstNetzSpiel() {
    return FTischNetz.IstNetzSpiel();
}
bool TNetzDienste::IstServer() {
    return FTischNetz.IstServer();
}
bool TNetzDienste::IstPositionVerbunden(int position) {
    return FTischNetz.IstPositionVerbunden(position);
}
void TNetzDienste::SendeTrumpfAnsage(int position, int trumpf) {
    FTischNetz.SendeTrumpfAnsage(position, trumpf);
}
int TNetzDienste::RundenMeldungVonSitz(int sitz) {
    return FTischNetz.RundenMeldungVonSitz(sitz);
}
int TNetzDienste::FremdeKarte(const TSpielSituation& situation) {
    return FTischNetz.FremdeKarte(situation);
}
void TNetzDienste::OnlineTimerPruefen(int runde) {
    FTischNetz.OnlineTimerPruefen(runde);
}
// The table goes on by non-const reference, so the member works on the caller's own object and not
// on a copy.
bool TNetzDienste::AlleRundeGemeldet(TTisch& tisch) {
    return FTischNetz.AlleRundeGemeldet(tisch);
}
bool TNetzDienste::AlleRundeGleich(TTisch& tisch) {
    return FTischNetz.AlleRundeGleich(tisch);
}
bool TNetzDienste::AbbruchWennTischUnvollstaendig() {
    return FTischNetz.AbbruchWennTischUnvollstaendig();
}
void TNetzDienste::SchreibeTurnierResultat(const ProSitz<std::int32_t>& punkte,
                                           const ProSitz<std::int32_t>& raenge) {
    FTischNetz.SchreibeTurnierResultat(punkte, raenge);
}
void TNetzDienste::SendeHandjassEntscheid(int runde, int sitz, bool spielt) {
    FTischNetz.SendeHandjassEntscheid(runde, sitz, spielt);
}
void TNetzDienste::SendeWeisKartenWahl(const std::string& wort) {
    FTischNetz.SendeWeisKartenWahl(wort);
}

// From here on the answers come from FOnline; a new method belongs to the group of the member that
// answers it.
bool TNetzDienste::IstOnlineVerbunden() {
    return FOnline.IstOnlineVerbunden();
}
// The flag erzwungen is not evaluated here, and the result is the member's own, so a caller has to
// check it as with a direct call.
bool TNetzDienste::SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) {
    return FOnline.SendeAnOnlineClient(befehl, text, erzwungen);
}
void TNetzDienste::InfoKanalSenden(const std::string& text, int quelle) {
    FOnline.InfoKanalSenden(text, quelle);
}
bool TNetzDienste::TurnierServerModus() {
    return FOnline.TurnierServerModus();
}
void TNetzDienste::WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                             const std::string& rundenLog) {
    FOnline.WettbewerbsResultatMelden(sekunden, punkte, rundenLog);
}

}  // namespace duzo::shell
