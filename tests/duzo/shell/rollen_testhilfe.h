/*
 * Test doubles for the interfaces through which the program reaches its window, network, players,
 * updates, mail and error log. Empty bodies and fixed answers take the place of real work, while
 * message boxes are passed on to the platform, so a test's box handler gives the answers. Mixins
 * of the engine's test roles supply the online and network parts of some interfaces. A test can
 * use a double as it is or derive from it and replace the few calls it looks at. The window double
 * counts the connection pictures, and the mail double keeps its mails for the test to read.
 */
#pragma once
// The program object's roles for tests: each does the least a program without that service does
// (no window, an offline table without the online client, no mail), and a test overrides what it
// records or answers.

#include <cstdint>
#include <string>
#include <vector>

#include "duzo/shell/ablaufcode.h"
#include "duzo/shell/fehlerlog.h"
#include "duzo/shell/shelldienste.h"
#include "duzo/shell/spielerdienste.h"
#include "duzo/shell/tischfensterdienste.h"
#include "duzo/shell/tischnetzdienste.h"
#include "duzo/shell/updatedienste.h"
#include "duzo/shell/updateuebergabe.h"
#include "platform/messagebox.h"
#include "tests/duzo/engine/rollen/linkattrappe.h"

namespace shellrollen {

using namespace duzo::shell;

// The platform's five boxes without a title, for a role R that shows them.
template <class R>
struct TPlattformBoxen : R {
    // The title is passed empty, so a test that looks at the recorded boxes has to recognise them
    // by their text.
    void InfoMeldung(const std::string& text) override { platform::messageBoxInformation("", text); }
    void FehlerMeldung(const std::string& text) override { platform::messageBoxError("", text); }
    void WarnMeldung(const std::string& text) override { platform::messageBoxWarning("", text); }
    bool JaNeinFrage(const std::string& text) override { return platform::messageBoxYesNo("", text); }
    // The role takes the text first and the platform the title first, so the two change places
    // here. Both are strings: the compiler would not notice if they were mixed up.
    bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) override {
        return platform::messageBoxYesNo(titel, text, standard);
    }
};

// A main window that is never shown, on a screen of 1024 x 768.
struct TFensterDouble : TTischFensterDienste {
    // Draws nothing but counts the calls, so a test can tell that a picture was asked for without
    // having a window.
    void VerbindungsBildZeichnen(const network::TVerbindungsBild&) override { ++VerbindungsBilder; }
    int VerbindungsBilder = 0;
    void MomentaneAufloesungMerken() override {}
    void KartenBitmapErzeugen() override {}
    void AnzeigeEinstellungenLaden() override {}
    void MenuShortcutsLaden() override {}
    void PersSchieberNamenSetzen(const std::array<std::string, 3>&) override {}
    void CoiffeurBankLaden() override {}
    void TrumpfZeichenZeigen(int, int) override {}
    void VersionsAnzeigeSetzen(const std::string&) override {}
    // Null stands for a window without a menu; a test that needs entries overrides this and keeps
    // the menu alive itself.
    TMenuEintrag* Hauptmenu() override { return nullptr; }
    TEditionsBilder* EditionsBilder() override { return nullptr; }
    int BildschirmBreite() override { return 1024; }
    int BildschirmHoehe() override { return 768; }
    // Fixed: the answer stays false even after HauptfensterZeigen, since the double remembers no
    // visibility. A test that follows showing and hiding has to keep that state in its own class.
    bool Sichtbar() override { return false; }
    void HauptfensterZeigen() override {}
    void Verstecken() override {}
    void Schliessen() override {}
    void NeuZeichnen() override {}
    void FokusSetzen() override {}
    int Links() override { return 0; }
    int Oben() override { return 0; }
    void Platzieren(int, int) override {}
    void ImmerObenSetzen(bool) override {}
    void Minimieren() override {}
    void AufloesungFuerOnlineStatus(bool) override {}
    void BModeSetzen(bool) override {}
    // Reports that the document was not opened, so the caller takes its path for a failure.
    bool DokumentOeffnen(const std::string&) override { return false; }
    std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>&) override { return {}; }
    // Goes through the virtual HauptfensterZeigen, so a test that overrides only that one also
    // sees the restoring of the window.
    void DuzoFensterWiederherstellen() override { HauptfensterZeigen(); }
    void DuzoFensterHinterOnlineClient() override {}
    std::int64_t FensterKennung() override { return 0; }
    void BringeAlleModalenFensterInFront() override {}
    void MessageFormsSchliessen() override {}
    void ChatFensterNachVorn() override {}
    bool VerlaufSichtbar() override { return false; }
    void Verlauf1Click() override {}
    void OffeneFormulareSchliessen(int) override {}
    // The same answer for each name, even one just passed to FensterZeigen.
    bool IstFensterOffen(const std::string&) override { return false; }
    void FensterZeigen(const std::string&) override {}
    void StartKnopfDruecken() override {}
    void NetzVarianteStarten(int) override {}
    void WeisOkDruecken() override {}
    bool SpielartMenuWaehlen(int) override { return false; }
    void TurnierFensterZeigen() override {}
    void HintergrundBildLaden(const std::string&) override {}
    void HintergrundFreigeben() override {}
    void ResultatFormSchliessen() override {}
    void SchaetzungEingeben(int) override {}
    void ZaehlerAnzeigen() override {}
    // A fixed text: what NamensFeldSetzen is given does not come back here. A test that writes a
    // name and reads it again must override both.
    std::string NamensFeldText() override { return "Ihr Name"; }
    void NamensFeldSetzen(const std::string&) override {}
    TFensterStatuswerte StatusblattWerte() override { return {}; }
};

// An offline table without the online client.
struct TNetzDouble : rollen::TTestLink<rollen::TTestOnline<TTischNetzDienste>> {
    void ServerWaehltSpiel(int) override {}
    void SendeNetzSpielNummer(int) override {}
    void SitzordnungFestlegen(bool) override {}
    void SendeSpielGestartet() override {}
    void SendeSpielerName(const std::string&) override {}
    void SendeRegel(int, const std::string&) override {}
    std::string NetzWeisText(int) override { return {}; }
    // The answer is -1 at each call, also after OnlineClientStarten, because the double starts
    // nothing and keeps no status.
    int OnlineClientStatus() override { return -1; }
    void InfoAnAlle(const std::string&) override {}
    void OnlineSocketVerbinden() override {}
    void OnlineSocketSchliessen() override {}
    void OnlineFensterSuchen() override {}
    void OnlineClientStarten() override {}
    void OnlineBefehlAbarbeiten(std::int64_t) override {}
    // The command counts as not taken, whatever its number and parameters are.
    bool TischLinkBefehl(int, const std::vector<std::string>&, const std::string&) override { return false; }
    void InternetAbbruch(int) override {}
    void StarteTurnierSpiel() override {}
    void VerbindungZuruecksetzen(const std::string&) override {}
    void JetztVerbindungResetten() override {}
    void SendeNachforderung(std::int64_t) override {}
    void SendeQuittung(int, std::int64_t, bool) override {}
    void PaketEmpfangen(int, int) override {}
    void WettbewerbRundeStarten(int) override {}
    void TechInfosSenden(int, const std::string&) override {}
    void BModeEreignisseAbarbeiten() override {}
    // No connection comes about, so the questions further down about a running network or
    // tournament game keep answering no.
    void JetztVerbinden(int, int, int) override {}
    void AlleVerbundenPruefen(bool) override {}
    void OnlineServerMeldung(std::uint64_t) override {}
    void VerbindungsAssistentFreigeben() override {}
    // Seats have no names from the link or the network; an empty string is returned for each
    // number.
    std::string LinkSitzName(int) override { return {}; }
    std::string NetzSitzName(int) override { return {}; }
    void TurnierAbbrechen(const std::string&) override {}
    bool OnlineTurnierSpielLaeuft() override { return false; }
    bool OnlineSchliesstDuzo() override { return false; }
    bool NetzSpielGestartet() override { return false; }
    std::string StatusblattVerbindungen() override { return {}; }
};

// No thread is started, so there is none to end, and AutoplayTischWartet can stay false. Loading
// the Schieber settings changes nothing either: values a test has set remain as they are.
struct TSpielerDouble : TSpielerDienste {
    void StarteAutoplayThread() override {}
    bool AutoplayTischWartet() override { return false; }
    void SidiBietSchritt(int) override {}
    void LadeSchieberEinstellungen() override {}
    void TrumpfThreadBeenden(int) override {}
};

// No update road: nothing is installed or downloaded.
struct TUpdateDouble : TUpdateDienste {
    void UpdateProgrammFestlegen() override {}
    // Returns at once without installing, so a program start under test goes straight on.
    void UpdateVorStartInstallieren() override {}
    void EventuellesUpdateInstallieren(bool) override {}
    void WendeUpdateDateiAn(const std::string&) override {}
    // Nothing is fetched, and IstUpdateBereit stays false afterwards. A test of the way from
    // download to installation must override both together.
    bool UpdateHerunterladen() override { return false; }
    bool UpdateAngebot() override { return false; }
    bool UpdateImHintergrundHerunterladen() override { return false; }
    bool DateiTypVerbinden(const std::string&) override { return false; }
    void DateienFallengelassen(const std::vector<std::string>&) override {}
    bool InstallerGestartet() override { return false; }
    bool IstUpdateBereit() override { return false; }
    void OnlineHallo() override {}
    void SetupReparieren() override {}
};

// The platform's boxes; no window, no form open.
struct TKontextDouble : rollen::TTestNetzLage<rollen::TTestOnline<TPlattformBoxen<TShellKontext>>> {
    // The name is dropped. The entries of the deinstall list can be checked only with a role that
    // writes them.
    void DeinstallDateiMerken(const std::string&) override {}
    void TischNeuZeichnen() override {}
    bool FormularOffen(const std::string&) override { return false; }
    // Reports success although the priority is not touched, so callers do not take their failure
    // path.
    bool ProzessPrioritaetSetzen(int) override { return true; }
    bool ShellOeffnen(const std::string&) override { return false; }
    // A fixed interval, so it does not depend on any stored setting.
    int PanelIntervall() override { return 1000; }
};

// The logged card is taken as it is; no Coiffeurjass rows.
struct TAblaufUmgebungDouble : TAblaufcodeUmgebung {
    void Sitz1KarteSpielen(int) override {}
    // Returns the slot it was given without looking at the rules or the situation. A replay
    // therefore plays just the logged cards, and a card against the rules would not be replaced.
    int GueltigeKarteWaehlen(const duzo::TSpielSituation&, int slot) override { return slot; }
    void DreiMalDreiSetzen(int, int, int) override {}
    void GuschtiSetzen(int, int, int) override {}
    void CoiffeurWahlSetzen(int, int) override {}
    // The factor 1 leaves points unchanged when they are multiplied by it.
    int CoiffeurMultiplikator(int) override { return 1; }
};

// No mail program unless a test gives one; the mails handed over are kept.
struct TMailDouble : TMailDienst {
    // Two separate switches: with Da true and Erfolg false a mail program is there but the sending
    // fails.
    bool Da = false, Erfolg = false;
    std::vector<TMailNachricht> Gesendet;
    bool Verfuegbar() override { return Da; }
    // The mail is kept before the result is returned, so failed attempts are in Gesendet too. Da
    // is not asked here: a mail kept while Da is false shows that the caller did not go by
    // Verfuegbar.
    bool Senden(const TMailNachricht& mail) override {
        Gesendet.push_back(mail);
        return Erfolg;
    }
};

// The status sheet is empty, so a report built with it contains no table data.
struct TStatusblattDouble : TStatusblatt {
    std::string StatusblattErstellen() override { return {}; }
};

// The platform's boxes, the system's memory, nothing else.
struct TFehlerLogUmgebungDouble : TPlattformBoxen<TFehlerLogUmgebung> {
    // A freshly made state at each call; changes a caller makes to its copy do not come back.
    TFehlerLogZustand Zustand() override { return {}; }
    // The command is not posted, and the caller is told so.
    bool BefehlPosten(int, std::int64_t) override { return false; }
    void DeinstallDateiMerken(const std::string&) override {}
    // The one real value here: it comes from the machine and differs from run to run. A test that
    // compares the percentage has to override it with a fixed number.
    int FreierSpeicherProzent() override { return SystemFreierSpeicherProzent(); }
    void DateiOeffnen(const std::string&) override {}
    bool UpdateAngebotGenommen() override { return false; }
    std::vector<unsigned char> AbbruchBild() override { return {}; }
    // Stays 0 at each call, so two errors in one test get the same number. To tell them apart, a
    // test must count for itself.
    int FallNummerErhoehen() override { return 0; }
};

// The hand-over's boxes and process start of the platform; no window, no online client.
struct TUpdateUmgebungDouble : rollen::TTestNetzLage<rollen::TTestOnline<TUpdateUmgebung>> {
    // Calls the hand-over's own box functions instead of TPlattformBoxen, so a test sees the boxes
    // as the update shows them.
    bool JaNeinFrage(const std::string& text) override { return UpdateJaNeinFrage(text); }
    void FehlerMeldung(const std::string& text) override { UpdateFehlerMeldung(text); }
    void InfoMeldung(const std::string& text) override { UpdateInfoMeldung(text); }
    void WarnMeldung(const std::string& text) override { UpdateWarnMeldung(text); }
    // Title and default answer are dropped, as the function behind it takes only the text. A test
    // that checks either of them has to override this.
    bool FrageJaNein(const std::string& text, const std::string&, bool) override {
        return UpdateJaNeinFrage(text);
    }
    bool BefehlPosten(int, std::int64_t) override { return false; }
    void DeinstallDateiMerken(const std::string&) override {}
    // Not a dummy: the given path goes to the real process start, and its result is passed back. A
    // test must name a program of its own or override this call.
    int ProgrammStarten(const std::string& pfad) override { return UpdateProgrammStarten(pfad); }
    bool VomOnlineClientGestartet() override { return false; }
    int WindowsShutdownZaehler() override { return 0; }
    int BuildAufServer() override { return -1; }
    void TischStatusSetzen(int, int) override {}
    void HauptfensterMinimieren() override {}
    // Returns to the caller, which a real end of the program need not do; code after the call
    // still runs in a test.
    void ProgrammBeenden() override {}
    void HintergrundBildLaden(const std::string&) override {}
    void TextDateiPruefen(const std::string&) override {}
    void MenuSichtbar(const std::string&, bool) override {}
    void PersoenlicheSchieberMelden() override {}
    void TurnierAbbruchZuruecksetzen() override {}
    void BeendeOnlineVerbindungFrage() override {}
    bool TurnierSpielVerlassen() override { return false; }
    // Nobody counts as online at the start of a tournament, which fits the offline table of the
    // other doubles.
    int SitzeOnlineBeiTurnierStart() override { return 0; }
};

}  // namespace shellrollen
