/*
 * Runs the online side of a card table: commands of the online client become changes to the
 * table's link, the main window and the tournament state. Numeric commands enter at Befehl; 249
 * carries text and goes on to Textwort and VServerWort, which choose by its first field. Three
 * adapter classes give the tournament, the abort check and the exclusion vote access to the form,
 * and some of their calls lead back into TOnlineTisch. Chat window, automatic chat and abort
 * dialog share that object's state. Positions count from the own player at 1, while seats are the
 * numbers of the link, so code crossing between them must translate.
 */
#include "duzo/shell/onlinetisch.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/meininifile.h"
#include "common/onlinerahmen.h"
#include "common/texte.h"
#include "duzo/engine/weis.h"
#include "duzo/network/tcp.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/chatfenster.h"
#include "duzo/shell/chatschrift.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/internetoptionen.h"
#include "duzo/shell/programmdatendienste.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/programmupdatedienste.h"
#include "duzo/shell/resultatposten.h"
#include "duzo/shell/spielausschlussfenster.h"
#include "duzo/shell/tabbruchform.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/testspielfenster.h"
#include "duzo/shell/tischnetz.h"
#include "duzo/shell/updateuebergabe.h"
#include "duzo/table/menues.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace duzo::shell {

namespace {

// A number of a command's field; the default when it is missing or not a number.
int Zahl(const std::string& text, int vorgabe) {
    std::int64_t n = 0;
    // The range test comes before the narrowing to int, so 1500000000 gives the default instead of
    // being passed on. Blanks around the number do no harm, because the text is trimmed first.
    if (!common::GanzeZahlLesen(common::Getrimmt(text), n) || n < -1'000'000'000 || n > 1'000'000'000)
        return vorgabe;
    return static_cast<int>(n);
}

// Gives null when the form's network service is not a TProgrammNetzDienste, so callers test the
// pointer before use. The link stays the property of that service.
network::TTcp* TischLink(TTavolinaForm& f) {
    auto* n = dynamic_cast<TProgrammNetzDienste*>(&f.Netz);
    return n ? &n->TischLink() : nullptr;
}

// A chat line to every other seat of the table.
void ChatAnAlle(TTavolinaForm& f, const std::string& text) {
    // With another kind of network service the line is dropped silently. Showing the line in one's
    // own chat window is left to the caller.
    if (auto* n = dynamic_cast<TProgrammNetzDienste*>(&f.Netz)) n->TischNetz().ChatAnAlleSenden(text);
}

// A client asks the organiser for its round trips ("PNG", answered by 161).
void SendePingAnfrage(network::TTcp& t) {
    // The organiser does not ask itself; PruefRundeStarten calls PingSenden for it instead.
    if (!t.IstServer()) t.Senden(network::TTcp::ServerSitz, network::MeldungWort, "PNG", true);
}

// The player leaves the table as the menu "Verbindung abbrechen" does (`aufrufer`: who asked).
void TischVerlassen(TTavolinaForm& f, int aufrufer) {
    // Service and handover object can both be missing, and then nothing happens. Automatic play
    // passes 5 as `aufrufer`, Escape in the chat window 6.
    if (auto* u = dynamic_cast<TProgrammUpdateDienste*>(&f.Update); u && u->Uebergabe())
        u->Uebergabe()->InternetVerbindungAbbrechen(aufrufer);
}

// Null when the data service is of another kind; the callers then skip their report to the web
// servers instead of failing.
TResultatPosten* Posten(TTavolinaForm& f) {
    auto* d = dynamic_cast<TProgrammDatenDienste*>(&f.Daten);
    return d ? &d->Posten() : nullptr;
}

// The table's lines as the abort check reads them, by position.
void LeitungenLesen(TTavolinaForm& f, network::TAbbruchLage& l) {
    network::TTcp* t = TischLink(f);
    if (!t) return;
    for (int p = 1; p <= 4; ++p) {
        // A position without a valid seat is skipped, so its entries in `l` keep what the caller
        // put there.
        const int sitz = t->PositionSitz[static_cast<std::size_t>(p)];
        if (sitz < 1 || sitz > 4) continue;
        if (sitz == network::TTcp::ServerSitz) l.OrganisatorPosition = p;
        // Position 1 is the own player, to whom no line leads, so he counts as connected without
        // asking the network.
        l.Verbunden[p] = p == 1 || f.Netz.IstPositionVerbunden(p);
        // The organiser's line k leads to seat k; a client knows only its line to the organiser.
        const int leitung = t->IstServer() ? sitz : sitz == network::TTcp::ServerSitz ? 1 : 0;
        if (leitung >= 1 && leitung <= 4)
            l.GeschlossenUm[p] = t->Leitungen[static_cast<std::size_t>(leitung)].SchliessZeit;
        for (int q = 1; q <= 4; ++q) {
            const int andere = t->PositionSitz[static_cast<std::size_t>(q)];
            // The ping table is indexed by seat but `l` by position, so both indices are
            // translated. With position 2 on seat 3 and position 1 on seat 4, Ping[2][1] comes
            // from PingTabelle[3][4].
            if (andere >= 1 && andere <= 4)
                l.Ping[p][q] =
                    t->PingTabelle[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(andere)];
        }
    }
}

// The abort dialog's name fields: each position's name and marks.
void DialogSitze(TTavolinaForm& f, const network::TOnlineTurnier& t, const network::TSpielAbbruch& a,
                 Tabbruchform::TSitz s[4]) {
    // Positions start at 1 and the array at 0, so position q lands in s[q - 1]. The values must
    // stay in the order of TSitz's fields: name, online at the start, still there, waiting.
    for (int q = 1; q <= 4; ++q)
        s[q - 1] = {f.Tisch.Namen().SitzName(q), t.OnlineBeimStart[q], a.NochDa[q], a.Wartet[q]};
}

// The user's name at the online service, as the online client gives it: the name box shows it,
// the organiser's game code ends with it and message 9 carries it.
void OnlineNameSetzen(TTavolinaForm& f, const std::string& name) {
    f.Fenster.NamensFeldSetzen(name);
    if (auto* netz = dynamic_cast<TProgrammNetzDienste*>(&f.Netz)) netz->TischNetz().OnlineNameWert = name;
}

}  // namespace

// ---------------------------------------------------------------------------- the program's roles

class TOnlineTisch::TTurnierAnbindung : public network::TOnlineTurnierUmgebung {
  public:
    // Nothing is copied from the form: names, mode and connections are read at the moment of the
    // call, so the tournament code sees the present state.
    explicit TTurnierAnbindung(TTavolinaForm& f) : F(f) {}
    bool IstOnlineVerbunden() override { return F.Netz.IstOnlineVerbunden(); }
    bool IstServer() override { return F.Netz.IstServer(); }
    bool IstPositionVerbunden(int position) override { return F.Netz.IstPositionVerbunden(position); }
    std::string PositionName(int position) override { return F.Tisch.Namen().SitzName(position); }
    std::string SpielCode() override { return F.Ablaufcode.SpielCode; }
    void SpielCodeSetzen(const std::string& code) override { F.Ablaufcode.SpielCode = code; }
    std::string DatenVerzeichnis() override { return F.DatenVerzeichnis; }
    common::TDateTime JetztUTC() override { return F.Dienste.JetztUTC(); }
    common::TDateTime JetztLokal() override { return F.Uhr.LokaleZeit(); }
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void FehlerLoggen(const std::string& tag) override { F.FehlerLog.FehlerLoggen(tag); }
    void SendeAnOnlineClient(int befehl, const std::string& text) override {
        F.Netz.SendeAnOnlineClient(befehl, text, false);
    }
    void AblaufcodeSchreiben(const std::string& zeile) override { F.Ablaufcode.AblaufcodeZeileMerken(zeile); }
    void MeldeResultatBeimServer(const std::int32_t punkte[4], const std::int32_t raenge[4]) override {
        if (TResultatPosten* p = Posten(F)) p->MeldeResultatBeimServer(Spiel(), punkte, raenge);
    }
    void SendeTurnierResultatGeschrieben() override {
        // The link can exist while no network game runs, so IstNetzSpiel is tested as well as the
        // pointer; without a game nothing is sent.
        if (network::TTcp* t = TischLink(F); t && t->IstNetzSpiel())
            t->MeldungAnAlle(network::MeldungBauen(static_cast<std::uint8_t>(t->EigenerSitz), 175, ""), true);
    }
    void ResultatAnAndereSenden(const std::string& text) override {
        // Message 185 has more than one use: "VOV" in front marks a result, while TechInfosSenden
        // sends the same number with "TEC". The receiver needs the prefix to tell them apart.
        if (network::TTcp* t = TischLink(F); t && t->IstNetzSpiel())
            t->MeldungAnAlle(
                network::MeldungBauen(static_cast<std::uint8_t>(t->EigenerSitz), 185, "VOV" + text), true);
    }
    void InfoBox(const std::string& text) override { platform::messageBoxInformation(kTitelText, text); }
    bool LeitungZustand(int position, int& status, common::TDateTime& schliessZeit) override {
        network::TTcp* t = TischLink(F);
        if (!t || position < 1 || position > 4) return false;
        const int sitz = t->PositionSitz[static_cast<std::size_t>(position)];
        // The organiser's line k leads to seat k; a client's only line leads to the organiser.
        const int leitung = t->IstServer() ? sitz : (sitz == 1 ? 1 : 0);
        // False covers the own seat, a seat outside 1 to 4 and, on a client, the other players it
        // has no line to. The two output values are written only after this test, so the caller
        // must not use them after false.
        if (leitung < 1 || leitung > 4 || sitz == t->EigenerSitz) return false;
        const network::TLeitung& l = t->Leitungen[static_cast<std::size_t>(leitung)];
        status = l.LeitungsStatus;
        schliessZeit = l.SchliessZeit;
        return true;
    }
    std::string StatusName(int status) override { return network::VStatusName(status); }
    std::string SpielName() override { return SpielartName(F.Tisch.Modus); }
    std::string ProduktName() override { return F.Edition.Produktname(); }
    std::string OnlineName() override {
        auto* n = dynamic_cast<TProgrammNetzDienste*>(&F.Netz);
        return n ? n->TischNetz().OnlineName() : PositionName(1);
    }
    int Beendigungsquote() override { return F.OnlineTisch().Beendigungsquote; }
    // Turns a finished rating into a request body, hands it to the result poster if the completion
    // rate suffices, and opens the rating sheet if the option asks for it.
    void BewertungFertig(int typ, const network::TMonatsBewertung& b, const std::string& blatt,
                         const std::string& spielZeile) override {
        const auto rang = static_cast<std::int64_t>(b.Rangsumme),
                   punkte = static_cast<std::int64_t>(b.Punktesumme);
        // Testing the count first also keeps the division away from zero games. The cast to int
        // keeps the day and drops the time of day.
        if (b.Anzahl > 14 && b.Rangsumme / b.Anzahl < 2.5 && F.OptionenIni)
            F.OptionenIni->WriteInteger("Allgemein", "PDat", static_cast<int>(F.Dienste.JetztUTC()));
        const std::string name = OnlineName();
        // Free text is URL-encoded, since a "&" in a name would otherwise begin a new field. XCD
        // is computed from the same count, rank sum and point sum that stand in the body, so these
        // values must change together.
        const std::string body =
            "NAM=" + UrlKodieren(name) + "&ANZ=" + std::to_string(b.Anzahl) + "&RAN=" + std::to_string(rang) +
            "&PUN=" + std::to_string(punkte) + "&JASSVAR=" + std::to_string(typ) +
            "&MIS=" + (IstWenigerPunkteBesser(F.Tisch.Modus) ? "1" : "0") +
            "&XCD=" + std::to_string(network::BewertungsPruefzahl(rang, b.Anzahl, punkte)) +
            "&PW=" + UrlKodieren(F.OnlineTisch().ResultatZugangscode) +
            "&KVONNR=" + UrlKodieren(SpielCode()) + "&SPINF=" + UrlKodieren(spielZeile);
        InfoKanalSenden("VOV-Resultat posten Anz=" + std::to_string(b.Anzahl) +
                            " Rang=" + std::to_string(rang) + " Punkte=" + std::to_string(punkte),
                        0);
        const int quote = Beendigungsquote();
        // 980 is enough, 979 is not. An "FE" command with an unreadable number leaves -1 and
        // therefore also keeps the result from being handed over.
        if (quote >= 980) {
            if (TResultatPosten* p = Posten(F))
                p->NachpostenResMerken(name, typ, body, EditionsText(F.Edition.Edition, 11));
        } else {
            InfoKanalSenden(
                "P=" + std::to_string(quote) + ", erforderlich 980 => Das Resultat wird nicht geschrieben.",
                0);
        }
        InfoKanalSenden("Resultat gepostet", 0);
        if (F.OptionenIni && F.OptionenIni->ReadBool("VOV", "BewertungAnsehen", false))
            platform::openDocument(blatt);
    }

    // The running game for the web servers.
    TTurnierSpiel Spiel() {
        // The snapshot's arrays start at 0, so the own player, position 1, stands at index 0.
        TTurnierSpiel s;
        s.SpielCode = F.Ablaufcode.SpielCode;
        s.TurnierSpielNummer = F.OnlineTisch().Turnier().TurnierSpielNummer;
        s.SpielName = SpielName();
        for (int p = 1; p <= 4; ++p) {
            s.Namen[p - 1] = PositionName(p);
            s.Verbunden[p - 1] = IstPositionVerbunden(p);
        }
        s.WenigerPunkteBesser = IstWenigerPunkteBesser(F.Tisch.Modus);
        return s;
    }

  private:
    TTavolinaForm& F;
};

// Gives the abort check its view of the program. It needs the tournament for the marks of who was
// online at the start, so the tournament must be built first. Messages and the round of questions
// go back through the form to TOnlineTisch.
class TOnlineTisch::TAbbruchAnbindung : public network::TSpielAbbruchUmgebung {
  public:
    TAbbruchAnbindung(TTavolinaForm& f, network::TOnlineTurnier& t) : F(f), T(t) {}
    std::string PositionName(int position) override { return F.Tisch.Namen().SitzName(position); }
    bool OnlineBeimStart(int position) override {
        return position >= 1 && position <= 4 && T.OnlineBeimStart[position];
    }
    std::string SpielCode() override { return F.Ablaufcode.SpielCode; }
    std::string DatenVerzeichnis() override { return F.DatenVerzeichnis; }
    common::TDateTime JetztUTC() override { return F.Dienste.JetztUTC(); }
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void FehlerLoggen(const std::string& tag) override { F.FehlerLog.FehlerLoggen(tag); }
    std::string Kodieren(const std::string& text) override { return UrlKodieren(text); }
    void Nachposten(int server, const std::string& pfad, const std::string& body) override {
        if (TResultatPosten* p = Posten(F)) p->Nachposten(server, p->Basis[server] + pfad, body);
    }
    void NachpostenEintragLoeschen(const std::string& code) override {
        if (TResultatPosten* p = Posten(F)) p->NachpostenEintragLoeschen(code);
    }
    bool Frage(const std::string& text) override { return platform::messageBoxYesNo(kTitelText, text); }
    void Hinweis(const std::string& text) override { platform::messageBoxInformation(kTitelText, text); }
    void GrundVerbreiten(const std::string& text) override {
        F.OnlineTisch().ChatZeileAnzeigen(text);
        F.Netz.InfoAnAlle(text);
    }
    void SpielabbruchMelden() override { F.OnlineTisch().SpielabbruchMelden(); }
    void PruefRundeStarten(network::TAbbruchLage& l) override {
        // The pings go out first, then SpielerPruefenAnfragen clears the presence marks and asks
        // again, and last the lines are read into `l`. These are the values the link holds at that
        // moment.
        if (network::TTcp* t = TischLink(F); t && t->IstNetzSpiel()) {
            if (t->IstServer())
                t->PingSenden();
            else
                SendePingAnfrage(*t);
        }
        F.OnlineTisch().SpielerPruefenAnfragen();
        LeitungenLesen(F, l);
    }

  private:
    TTavolinaForm& F;
    network::TOnlineTurnier& T;
};

// Gives the exclusion vote its seats, names and messages, with 0 for an invalid seat or a missing
// link. It also holds the question window: the QPointer becomes null by itself when the window is
// destroyed, so a later question can open a new one.
class TOnlineTisch::TAusschlussAnbindung : public network::TAusschlussUmgebung {
  public:
    TAusschlussAnbindung(TTavolinaForm& f, TOnlineTisch& o) : F(f), O(o) {}
    int EigenerSitz() override { return T() ? T()->EigenerSitz : 0; }
    bool IstServer() override { return F.Netz.IstServer(); }
    int SitzPosition(int sitz) override { return T() && Gueltig(sitz) ? T()->SitzPosition[Index(sitz)] : 0; }
    int PositionSitz(int position) override {
        return T() && Gueltig(position) ? T()->PositionSitz[Index(position)] : 0;
    }
    bool IstPositionVerbunden(int position) override { return F.Netz.IstPositionVerbunden(position); }
    bool BeimStartVerbunden(int sitz) override {
        // The vote counts in seats, the marks of the start in positions, so the seat is translated
        // first; position 0 fails the range test before it can serve as an index.
        const int p = SitzPosition(sitz);
        return Gueltig(p) && O.Turnier().OnlineBeimStart[p];
    }
    std::string SitzName(int sitz) override { return F.Netz.LinkSitzName(sitz); }
    std::string PositionName(int position) override { return F.Tisch.Namen().SitzName(position); }
    void StimmeSenden(const std::string& arg) override {
        if (network::TTcp* t = T(); t && t->IstNetzSpiel())
            t->MeldungAnAlle(network::MeldungBauen(static_cast<std::uint8_t>(t->EigenerSitz), 184, arg),
                             false);
    }
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void SendeAnOnlineClient(int befehl, const std::string& text) override {
        F.Netz.SendeAnOnlineClient(befehl, text, false);
    }
    void ChatZeileAnzeigen(const std::string& text) override { O.ChatZeileAnzeigen(text); }
    void InfoAnAlle(const std::string& text) override { F.Netz.InfoAnAlle(text); }
    bool FrageZeigen(int sitz, const std::string& name) override {
        // One question at a time: false tells the vote that a window is already open and this
        // question was not shown.
        if (Fenster) return false;
        const int eigen = EigenerSitz();
        Fenster = new TSpielAusschluss(Gueltig(eigen) ? F.Netz.LinkSitzName(eigen) : std::string(), name);
        // The window is given names but no seat, so the seat in question travels inside the
        // callback and comes back with the vote.
        Fenster->Abstimmen = [this, sitz] { O.Ausschluss().AusschlussStimmeSenden(sitz); };
        Fenster->show();
        return true;
    }
    QPointer<TSpielAusschluss> Fenster;

  private:
    static bool Gueltig(int s) { return s >= 1 && s <= 4; }
    static std::size_t Index(int s) { return static_cast<std::size_t>(s); }
    network::TTcp* T() { return TischLink(F); }
    TTavolinaForm& F;
    TOnlineTisch& O;
};

// ---------------------------------------------------------------------------- commands

TOnlineTisch::TOnlineTisch(TTavolinaForm& form)
    : F(form),
      FTurnierAnbindung(std::make_unique<TTurnierAnbindung>(form)),
      FTurnier(std::make_unique<network::TOnlineTurnier>(*FTurnierAnbindung)),
      FAbbruchAnbindung(std::make_unique<TAbbruchAnbindung>(form, *FTurnier)),
      FAbbruch(std::make_unique<network::TSpielAbbruch>(*FAbbruchAnbindung)),
      FAusschlussAnbindung(std::make_unique<TAusschlussAnbindung>(form, *this)),
      FAusschluss(std::make_unique<network::TAusschlussAbstimmung>(*FAusschlussAnbindung)),
      FBMode(std::make_unique<network::TBModeChat>()) {}

TOnlineTisch::~TOnlineTisch() {
    if (FChat) {
        // Without the callback the deletion cannot lead back into ChatFensterSchliessen, which
        // would send a chat line, write the log and schedule the window for a second deletion.
        FChat->Geschlossen = nullptr;
        delete FChat;
    }
    // The window's callback points into this object and its adapter, so the window must not live
    // longer than they do.
    if (FAusschlussAnbindung->Fenster) delete FAusschlussAnbindung->Fenster.data();
}

void TOnlineTisch::AusschlussStimmeVerarbeiten(const std::string& arg, int absender) {
    FAusschluss->AusschlussStimmeVerarbeiten(arg, absender);
}

TSpielAusschluss* TOnlineTisch::AusschlussFenster() {
    return FAusschlussAnbindung->Fenster.data();
}

// "Soll Spieltisch verlassen": the player of that table position after two questions.
void TOnlineTisch::SpielerEntfernenFragen(int position) {
    const std::string name = F.Tisch.Namen().SitzName(position);
    if (!platform::messageBoxYesNo(kTitelText,
                                   "Verwenden Sie dieses Menu NUR DANN, wenn " + name +
                                       " nicht weiterspielt\noder sich so benimmt, dass eine "
                                       "Fortsetzung des Spiels keinen Sinn mehr macht.\n\nWollen Sie "
                                       "weiterfahren?"))
        return;
    if (!platform::messageBoxYesNo(kTitelText, "Soll " + name +
                                                   " aus dem Spiel entfernt werden?\n\nHinweis:\nNur "
                                                   "wenn alle ausser " +
                                                   name + " dies wünschen, passiert es auch."))
        return;
    // This casts the own player's vote and removes nobody yet. Positions differ from program to
    // program, since each sees its own player at 1, so the vote is sent with the seat number.
    FAusschluss->AusschlussStimmeSenden(FAusschlussAnbindung->PositionSitz(position));
}

// The organiser separates a player from the table; in a tournament game only from a line that has
// been broken for more than 90 seconds.
void TOnlineTisch::VerbindungTrennen(int position) {
    network::TTcp* t = TischLink(F);
    // Position 1 is the own player and cannot be separated; the menu entries deliver 2 to 4.
    if (!t || !t->IstNetzSpiel() || position < 2 || position > 4) return;
    const std::string name = F.Tisch.Namen().SitzName(position);
    const std::string eigen = F.Tisch.Namen().SitzName(1);
    F.Netz.InfoKanalSenden("Wir wollen " + name + " vom Spiel trennen.", 263);
    if (!t->IstServer()) {
        platform::messageBoxInformation(kTitelText, "Nur der Spielorganisator darf Verbindungen trennen.");
        return;
    }
    const int sitz = t->PositionSitz[static_cast<std::size_t>(position)];
    if (sitz < 2 || sitz > 4) return;
    // Past the organiser test, line number and seat number are the same, so the seat serves
    // directly as the index.
    const network::TLeitung& l = t->Leitungen[static_cast<std::size_t>(sitz)];
    // A number above 0 means a tournament game; -1 is stored when there is none. Outside a
    // tournament this whole waiting rule is skipped.
    if (FTurnier->TurnierSpielNummer > 0) {
        F.Netz.InfoKanalSenden("Spieler Status " + network::VStatusName(l.LeitungsStatus), 263);
        if (l.LeitungsStatus == network::VVerbunden) {
            platform::messageBoxInformation(
                kTitelText, "Turnierspiel.\nEine Spielertrennung ist in diesem Modus nicht erlaubt.");
            return;
        }
        // Differences of TDateTime are in days; 86400 turns them into seconds.
        const double sekunden = (F.Dienste.JetztUTC() - l.SchliessZeit) * 86400.0;
        // A break 30.7 seconds ago leaves 90 - 30 = 60 seconds to wait; after 90.5 seconds the
        // separation goes through. A line without a noted closing time is not held back.
        if (l.LeitungsStatus == network::VNetzStoerung && l.SchliessZeit != 0 && sekunden <= 90) {
            const int rest = 90 - static_cast<int>(sekunden);
            platform::messageBoxInformation(kTitelText,
                                            "Turnierspiel - Netzausfall\n\nSpielertrennung erlaubt in " +
                                                std::to_string(rest) + " Sekunden.");
            F.Netz.InfoAnAlle(eigen + " (Server) versuchte soeben die Verbindung zu " + name +
                              " zu trennen.\r\n" + F.Edition.Produktname() + " erlaubt dies erst in " +
                              std::to_string(rest) + " Sekunden");
            return;
        }
    }
    F.Netz.InfoKanalSenden("Menu Didorozi Rava -> Verbindung trennen zu " + name + " gewählt.", 263);
    F.Netz.InfoAnAlle(eigen + " trennt die Verbindung zu " + name + ".");
    // The message goes out before the line is marked closed, as the removed player has to receive
    // it over that line. AusschlussEmpfangen reads the seat number from its text.
    t->SendenAnAlle(MeldungAusschluss, std::to_string(sitz));
    t->VStatusSetzen(sitz, network::VGeschlossen, 263);
}

// Message 132 of the organiser: this program leaves the table, or another seat has left it.
void TOnlineTisch::AusschlussEmpfangen(int von, const std::string& text) {
    network::TTcp* t = TischLink(F);
    // The message counts only when it comes from the organiser's seat; from another seat it is
    // ignored.
    if (!t || von != network::TTcp::ServerSitz) return;
    int sitz = Zahl(text, 0);
    if (sitz < 1 || sitz > 4) return;
    if (sitz == t->EigenerSitz) {
        // The name is copied before the connection is broken, so the notice does not depend on
        // what the link still holds afterwards.
        const std::string wer = t->SitzNamen[static_cast<std::size_t>(von)];
        F.Netz.InternetAbbruch(15);
        platform::messageBoxInformation(kTitelText, wer + " hat Sie aus dem Spiel entfernt.");
    } else {
        t->SpielerStatusSetzen(sitz, network::VGeschlossen);
    }
}

// A missing field reads as empty text, so short commands can be evaluated without a length test in
// each branch.
std::string TOnlineTisch::Feld(const std::vector<std::string>& felder, std::size_t i) const {
    return i < felder.size() ? felder[i] : std::string();
}

// Records which part this program plays at the coming table: 200 makes it the organiser, 202 a
// guest. The user's name stands in field 0 of the first and in field 2 of the second.
void TOnlineTisch::RolleMerken(int befehl, const std::vector<std::string>& felder) {
    if (befehl == 200) {
        const int n = Zahl(Feld(felder, 2), -1);
        // A missing, unreadable or zero number becomes -1, so "no tournament" has a single value
        // here.
        FTurnier->TurnierSpielNummer = n == 0 ? -1 : n;
        OnlineOrganisatorRolle = true;
        F.Fenster.NamensFeldSetzen(Feld(felder, 0));
    } else if (befehl == 202) {
        OnlineEigeneAdresse = Feld(felder, 3);
        // With just four fields the former game identifier stays as it was.
        if (felder.size() > 4) OnlineSpielKennung = Feld(felder, 4);
        OnlineOrganisatorRolle = false;
        F.Fenster.NamensFeldSetzen(Feld(felder, 2));
    }
}

// True means the command is dealt with and false that it is unknown here. `weg` tells which way it
// came, which decides whether a download may start.
bool TOnlineTisch::Befehl(int befehl, const std::vector<std::string>& felder, const std::string& text,
                          TBefehlsWeg weg) {
    const bool lokal = weg == TBefehlsWeg::LokalerLink;
    switch (befehl) {
        case 206:
            if (!felder.empty()) OnlineNameSetzen(F, Feld(felder, 0));
            return true;
        case 208:
            F.Tisch.SetzeStatusBox(
                "Sie organisieren diese Runde. Wählen Sie ein Spiel aus dem Menu \"Duzo!\".");
            return true;
        case 211:
            // The same command has two meanings: during a network game it is a reset that ends the
            // game, otherwise it just confirms that both programs are linked.
            if (F.Netz.IstNetzSpiel()) {
                F.Netz.InternetAbbruch(6);
                F.Tisch.SetzeStatusBox("kvOnline Reset - kvOnline Duzo wurde abgebrochen.");
            } else {
                F.Tisch.SetzeStatusBox("kvOnline und " + F.Edition.Produktname() +
                                       " sind miteinander verbunden. Viel Spass!");
            }
            return true;
        case 216:
            F.Fenster.HauptfensterZeigen();
            return true;
        case 217:
            F.FrageObSchliessen();
            return true;
        case 220:
            // From another way than the local link the command is swallowed: true is returned, so
            // it does not count as unknown, but no download starts.
            if (!lokal) return true;
            F.Netz.InfoKanalSenden("Updatedatei herunterladen", 0);
            F.Update.UpdateHerunterladen();
            return true;
        case 229:
            if (!lokal) return true;
            F.Netz.InfoKanalSenden("Updatedatei im Hintergrund herunterladen", 0);
            // The lower bound keeps a negative number from turning into a huge unsigned build:
            // "-5" gives 0, as does a missing field.
            UpdateBuild = static_cast<std::uint32_t>(std::max(0, Zahl(Feld(felder, 0), 0)));
            F.Update.UpdateImHintergrundHerunterladen();
            return true;
        case 234:
            ChatZeileAnzeigen("Leider kann dieses Spiel nicht mehr zu Ende gespielt werden.");
            ChatZeileAnzeigen("Grund: Der Server hat inzwischen dein Spiel verlassen.");
            return true;
        case 237:
            OnlineClientZustand = Zahl(Feld(felder, 0), 0);
            return true;
        case 238:
            MitOnlineClientSchliessen = Feld(felder, 0) == "1";
            F.Netz.SendeAnOnlineClient(250, "TAVOLINA.SHOW", false);
            return true;
        case 240:
            // An empty first field withdraws the tournament number without breaking the
            // connection. A reason that is present but unreadable is passed on as 99.
            if (!felder.empty() && !Feld(felder, 0).empty())
                F.Netz.InternetAbbruch(Zahl(Feld(felder, 0), 99));
            FTurnier->TurnierSpielNummer = -1;
            return true;
        case 247:
            F.Dienste.ZeitbasisSetzen(StrToFloatK(text));
            return true;
        case 249:
            return Textwort(felder, text, weg);
        default:
            // Numbers from 200 to 249 without a branch of their own still count as handled: 205
            // gives true, 250 gives false.
            return befehl >= 200 && befehl <= 249;
    }
}

// Evaluates command 249 in a fixed order: the whole texts "1" and "0", then the leading digits 3,
// 4 and 5, then the first field as a word. A text that begins with 3, 4 or 5 therefore does not
// reach the words, and a new word must not start with these digits.
bool TOnlineTisch::Textwort(const std::vector<std::string>& felder, const std::string& text,
                            TBefehlsWeg weg) {
    const bool lokal = weg == TBefehlsWeg::LokalerLink;
    const std::string produkt = F.Edition.Produktname();
    if (text == "1") {
        FTurnier->InternetAusgefallen = true;
        // Flag and time belong together: AbbruchPruefen reads the time as the start of the outage
        // or as the moment of return, depending on the flag.
        InternetZeit = F.Dienste.JetztUTC();
        ChatZeileAnzeigen(
            produkt +
            " Info: Dein Internet ist ausgefallen. Verbinde wieder mit dem Internet und das Spiel "
            "wird fortgesetzt.");
        return true;
    }
    if (text == "0") {
        FTurnier->InternetAusgefallen = false;
        InternetZeit = F.Dienste.JetztUTC();
        ChatZeileAnzeigen(produkt + " Info: Dein PC ist wieder mit dem Internet verbunden.");
        return true;
    }
    // Testing for empty text first is what permits the reads of text[0] here and below. A leading
    // 3 is accepted without effect.
    if (text.empty() || text[0] == '3') return true;
    if (text[0] == '4') {
        // The online client's protocol and the technical files by its way.
        if (!lokal) return true;
        // The way stands between the 4 and the first "&", the protocol behind it: "4email&abc"
        // gives "email" and "abc". A bare "4" gives two empty texts, and the way then becomes
        // "kvOnline".
        const std::size_t amp = text.find('&');
        const std::string wegText = text.substr(1, amp == std::string::npos ? std::string::npos : amp - 1);
        const std::string proto = amp == std::string::npos ? std::string() : text.substr(amp + 1);
        // The protocol is stored before the files are sent, so that it is already in place when
        // they are gathered.
        if (!proto.empty()) F.SpeichereVProto(proto);
        F.Daten.TechInfoDateienSenden(wegText.empty() ? "kvOnline" : wegText, true);
        return true;
    }
    if (text[0] == '5') {
        ResultatZugangscode = text.substr(1);
        return true;
    }
    const std::string wort = Feld(felder, 0);
    const std::string f1 = Feld(felder, 1);
    const std::string eigen = F.Tisch.Namen().SitzName(1);
    // Everything behind the word and its separator: "FSR&12" gives "12". The minimum keeps substr
    // from throwing when the text is just the word; "SILENCE" has 7 characters, so the start is 7
    // instead of 8 and the rest is empty.
    const std::string rest = text.substr(std::min(text.size(), wort.size() + 1));
    if (VServerWort(wort, felder, rest)) return true;
    if (wort == "Debug") {
        // The trace to the online client.
        DebugProtokoll = f1 == "1";
        F.Protokoll.DebugBefehl(f1);
    } else if (wort == "CHAT") {
        ChatZeileAnzeigen(f1 + ": " + Feld(felder, 2));
    } else if (wort == "HIDE") {
        // The online client hides the table: minimised and gone from the taskbar (a hidden window
        // has no button there); the wizard then closes without asking.
        F.Fenster.Minimieren();
        F.Fenster.Verstecken();
        F.VonOnlineVersteckt = true;
    } else if (wort == "AUTOSPIEL") {
        AutoSpiel = f1 == "1";
    } else if (wort == "JASSPROBLEMRESTART") {
        JassProblemRestart = f1 == "1";
        F.Netz.InfoKanalSenden(std::string("Bei Duzo Problem Restart = ") + (JassProblemRestart ? "1" : "0"),
                               0);
    } else if (wort == "SHOW") {
        // Back with its taskbar button and in front; the online client stacks its own window again.
        F.FensterWiederherstellen();
        F.VonOnlineVersteckt = false;
    } else if (wort == "SCHLIESSENOHNEFRAGE") {
        // Just the moment is noted here; whoever reads the tick decides how long the permission
        // holds.
        SchliessenOhneFrageTick = F.Uhr.GetTickCount();
    } else if (wort == "VSERVER INFO") {
        F.Tisch.SetzeStatusBox(f1);
    } else if (wort == "VSERVER TURNIERSPIEL") {
        // An unreadable number is stored as -1, and the test below then starts no game.
        FTurnier->TurnierSpielNummer = Zahl(f1, -1);
        F.Netz.InfoKanalSenden("Wir sind VServer und sollen Turnierspielnummer " +
                                   std::to_string(FTurnier->TurnierSpielNummer) + " starten.",
                               0);
        if (FTurnier->TurnierSpielNummer > 0) F.Netz.StarteTurnierSpiel();
    } else if (wort == "RESET KVONLINE VERBINDUNG") {
        // The other players' reset reaches us: only our stream starts again; asking the others
        // once more would send the request round the table for ever.
        if (network::TTcp* t = TischLink(F)) t->DatenStromReset("via Onlinenetz");
    } else if (wort == "Spiel abgebrochen") {
        // When the server names another player as the one who aborted, Rang4Aufheben is called
        // with that name; when it names the own player, this step is left out.
        if (f1 != eigen) FTurnier->Rang4Aufheben(f1, false);
        // The notice goes to the info channel while the table is still connected; the break
        // follows it.
        F.Netz.InfoKanalSenden("Wir verlassen den Tisch. Der Server meldet uns Spielabbruch durch " + f1, 0);
        F.Netz.InternetAbbruch(22);
    } else if (wort == "KVKVTEST") {
        F.Netz.SendeAnOnlineClient(250, "KVKVTESTR&" + text.substr(std::min(text.size(), wort.size() + 1)),
                                   false);
    } else if (wort == "Wir dürfen raus aus diesem Spiel") {
        WirDuerfenRaus = f1;
    } else if (wort == "Neues Spiel starten - InternetAbbrechen") {
        F.Netz.InternetAbbruch(23);
        F.Netz.InfoKanalSenden("Jassverbindungen geschlossen", 0);
    } else if (wort == "SPIELERWARTET") {
        // The report is passed to the abort check, whose marks the abort dialog shows.
        F.Netz.InfoKanalSenden("Der Zavudorude meldet uns, dass " + f1 + " im Warten ist.", 0);
        FAbbruch->SpielerWartet(f1);
    } else if (wort == "KVONLINESTATUS") {
        const int status = Zahl(f1, -1);
        if (status == 0) {
            F.Netz.InfoKanalSenden("kvOnline Status Warten - Evt. Bildschirmauflösung zurücksetzen", 0);
            F.Fenster.AufloesungFuerOnlineStatus(false);
        } else if (status == 2) {
            F.Netz.InfoKanalSenden("kvOnline Status SpielLaeuft - Evt. Bildschirmauflösung anpassen", 0);
            F.Fenster.AufloesungFuerOnlineStatus(true);
        }
        // Just 0 and 2 touch the screen resolution, but the status is handed on here whatever its
        // value, even -1 for an unreadable one.
        if (auto* d = dynamic_cast<TProgrammDatenDienste*>(&F.Daten)) d->ResultatePosten(status);
    } else if (wort == "Hier Proto nun TechInfos senden") {
        if (!lokal) return true;
        // Counterpart of the request "GetProto dann TechInfosSenden" that the menu sends. The
        // protocol is stored first; the empty way then means "email" in TechInfosSenden.
        F.SpeichereVProto(text.substr(std::min(text.size(), wort.size() + 1)));
        TechInfosSenden(2, "");
    } else if (wort == "MeldeAbbruch") {
        if (!lokal) return true;
        FAbbruch->AbbruchMeldenText(text.substr(std::min(text.size(), wort.size() + 1)));
    } else if (wort == "AbbruchSpeichern") {
        if (!lokal) return true;
        FAbbruch->AbbruchSpeichernText(text.substr(std::min(text.size(), wort.size() + 1)));
    } else if (wort == "Bitte TechInfosSenden") {
        if (!lokal) return true;
        F.Netz.InfoKanalSenden("Duzo.exe soll TechInfos via eMail senden", 0);
        F.Daten.TechInfoDateienSenden("email", false);
    } else if (wort == "SetupRepair") {
        if (!lokal) return true;
        F.Update.SetupReparieren();
    } else if (wort == "DOWNLOAD UPDATE") {
        if (!lokal) return true;
        // The flag is set before the call, so that code run by the download already finds it.
        UpdateVonOnlineVerlangt = true;
        F.Update.UpdateHerunterladen();
    } else if (wort == "WMQueryEndSession") {
        // A count above 0 also lets the chat window close during a network game, see
        // DarfSchliessen in ChatFensterZeigen.
        F.WindowsShutdownZaehler = 1;
    } else if (wort == "CHAT AUSBLENDEN") {
        FChatFilter.KonfliktListeSetzen(text.substr(std::min(text.size(), wort.size() + 1)));
    } else if (wort == "SILENCE") {
        ChatStumm = f1 == "1";
    } else if (wort == "OnlineName") {
        OnlineNameSetzen(F, f1);
    } else if (wort == "STACKPROBLEM") {
    } else if (wort == "BMODE") {
        // The mode is held here, in the table and in the main window; the three must change
        // together, or planned events and display would disagree.
        BModeAktiv = f1 == "1";
        F.Tisch.BModeAktiv = BModeAktiv;
        F.Fenster.BModeSetzen(BModeAktiv);
    } else if (wort == "FE") {
        Beendigungsquote = Zahl(f1, -1);
    } else if (wort == "BETAMAXBUILD") {
        F.OnlineTextWort(wort, f1);
    } else if (wort == "FSR") {
        table::FsrWerteSetzen(Sitze, rest);
    } else if (wort == "WILLDASPIELVERLASSEN") {
        // The seat names are refreshed from the link before the message is composed, and turned
        // from ANSI into UTF-8 on the way.
        for (int s = 1; s <= 4; ++s)
            Sitze.SitzNamen[static_cast<std::size_t>(s)] = common::AnsiZuUtf8(F.Netz.LinkSitzName(s));
        const common::TDateTime jetzt = F.Dienste.JetztUTC();
        const std::string zeile =
            table::SpielVerlassenMeldung(Sitze, rest, F.Ablaufcode.SpielCode, jetzt, common::ZeitText(jetzt));
        // Empty text means there is nothing to report for this command.
        if (!zeile.empty()) F.Netz.InfoKanalSenden(zeile, 237);
    } else if (wort == "GRNULL") {
        // Unlike in Zahl there is no default: with an unreadable number nothing is reset.
        std::int64_t tag = 0;
        if (common::GanzeZahlLesen(common::Getrimmt(f1), tag))
            FTurnier->Rang4Nullen(static_cast<double>(tag), Feld(felder, 2));
    } else if (wort == "STARTE TEST SPIEL") {
        TestSpielStarten(rest);
    } else {
        return false;
    }
    return true;
}

// Handles the words for a table that runs through the online clients; false lets Textwort go on
// comparing. The two start words set the role, and the player data that follow complete the seats.
bool TOnlineTisch::VServerWort(const std::string& wort, const std::vector<std::string>& felder,
                               const std::string& rest) {
    const std::string name = Feld(felder, 1);
    network::TTcp* t = TischLink(F);
    if (wort == "VSERVER MENU DIDOROZI RAVA") {
        // This program organises a table whose packets the online clients carry.
        if (t) {
            // Names of a former table must not remain; VServerNamenSetzen fills them in when the
            // player data arrive.
            for (std::string& n : t->SitzNamen) n.clear();
            t->VServerRolle = network::VSServer;
        }
        VServerSpielName = name;
        F.Netz.InfoKanalSenden("Wir sind VServer und starten Didorozi Rava " + name, 0);
        F.MeldungsfensterSchliessenAnfordern(9);
    } else if (wort == "VSERVER CL MENU DIDOROZI RAVA") {
        if (t) {
            // Seat 1 is provisional for a client: the player data bring the real seat, and
            // VServerNamenSetzen overwrites it.
            t->VServerRolle = network::VSClient;
            t->EigenerSitz = 1;
        }
        VServerSpielName = name;
        F.Netz.InfoKanalSenden("Wir sind VClient und starten Didorozi Rava " + name, 0);
        F.MeldungsfensterSchliessenAnfordern(8);
    } else if (wort == "VSERVERSPIELERDATEN") {
        VServerNamenSetzen(rest);
    } else {
        return false;
    }
    return true;
}

// The seats of a virtual-server table as the online client knows them: game id, four names, own
// seat.
void TOnlineTisch::VServerNamenSetzen(const std::string& text) {
    F.Netz.InfoKanalSenden("VSNamenSetzen " + text, 0);
    std::string fehler;
    // If the text cannot be read, the reason goes to the error log and the link keeps its seats
    // and roles.
    if (!table::VServerNamenSetzen(Sitze, text, fehler)) {
        F.FehlerLog.FehlerLoggen(fehler);
        return;
    }
    network::TTcp* t = TischLink(F);
    if (!t) return;
    for (int s = 1; s <= 4; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // The link keeps names in ANSI and at most 14 characters long. Converting before cutting
        // matters: in UTF-8 an umlaut takes two bytes and could be cut in half.
        t->SitzNamen[i] = common::Utf8ZuAnsi(Sitze.LinkNamen[i]).substr(0, 14);
        // No line leads to the own seat, so no line status is set for it; its connected mark below
        // is set all the same.
        if (s != Sitze.EigenerSitz)
            t->VStatusSetzen(s, Sitze.Verbunden[i] ? network::VVerbunden : network::VGeschlossen,
                             Sitze.Verbunden[i] ? 1 : 2);
        t->SitzVerbunden[i] = Sitze.Verbunden[i] ? 1 : 0;
    }
    t->EigenerSitz = Sitze.EigenerSitz;
    // The own seat must be known before the positions are laid out, because they are counted from
    // it.
    t->SitzPositionInit(Sitze.EigenerSitz);
    // Seat 1 organises the table; the seats 2 to 4 are clients.
    const bool server = Sitze.EigenerSitz == 1;
    F.Netz.InfoKanalSenden(server ? "Wir sind VServer" : "Wir sind VClient", 0);
    t->VServerRolle = server ? network::VSServer : network::VSClient;
    t->VerbindungsRolle = server ? 0 : 1;
    auto* netz = dynamic_cast<TProgrammNetzDienste*>(&F.Netz);
    if (netz) {
        // The own seat's name at the relay table is the name the others know us by.
        netz->TischNetz().OnlineNameWert = Sitze.LinkNamen[static_cast<std::size_t>(Sitze.EigenerSitz)];
        netz->TischNetz().TcpVarsSetzen();
    }
    F.MeldungsfensterSchliessenAnfordern(10);
    ChatFensterZeigen(20);
    // The answer tells the online client that the table is ready, so it is sent after seats, roles
    // and names are set. For game 77 and seat 3 it ends in "&77&3".
    const std::string wort =
        "VSERVER ALLES INITIALISIERT&" + Sitze.SpielId + "&" + std::to_string(Sitze.EigenerSitz);
    F.Netz.InfoKanalSenden("VServerDaten initialisiert " + wort, 0);
    F.Netz.SendeAnOnlineClient(250, wort, false);
    if (netz) netz->TischNetz().VerbindungsBildZeichnen(11);
}

// A test game the online client starts with given names: game number & up to four names.
void TOnlineTisch::TestSpielStarten(const std::string& text) {
    const std::vector<std::string> f = common::RahmenFelder(text);
    // A missing or unreadable number becomes 1, so the test runs as a tournament game.
    FTurnier->TurnierSpielNummer = Zahl(f.empty() ? std::string() : f[0], 1);
    F.Tisch.set_state(97, Fertig);
    if (auto* n = dynamic_cast<TProgrammNetzDienste*>(&F.Netz))
        n->TischNetz().Neuversuch().TurnierSpielStarten(false, true);
    network::TTcp* t = TischLink(F);
    if (!t) return;
    // Seats and names are set after the start, so that its own settings do not replace them. Seat
    // and position are made equal here. Field 0 is the game number, so field k names seat k; an
    // empty or missing name leaves the old one.
    for (int i = 1; i <= 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        t->SitzPosition[k] = i;
        t->PositionSitz[k] = i;
        if (k < f.size() && !f[k].empty()) t->SitzNamen[k] = common::Utf8ZuAnsi(f[k]).substr(0, 14);
    }
}

void TOnlineTisch::ChatZeileAnzeigen(const std::string& text) {
    // The line is kept before window and filter are looked at, so ChatZeilen also holds lines that
    // were not shown.
    ChatZeilen.push_back(text);
    if (!FChat) return;
    std::string namen[5], info;
    for (int p = 1; p <= 4; ++p) namen[p] = F.Tisch.Namen().SitzName(p);
    // The filter may give a reason for holding a line back; it then goes to the info channel.
    // Without a reason the line is left out of the window unannounced.
    if (FChatFilter.Zeigen(text, namen, info)) {
        FChat->ZeileAnfuegen(text);
    } else if (!info.empty()) {
        F.Netz.InfoKanalSenden(info, 0);
    }
}

bool TOnlineTisch::IstChatFensterDa() const {
    return FChat != nullptr;
}

// The chat window counts while it is visible, the vote window as soon as it exists.
int TOnlineTisch::AnzahlImmerObenFenster() {
    return (IstChatFensterDa() && FChat->isVisible() ? 1 : 0) + (AusschlussFenster() ? 1 : 0);
}

TkvChatForm* TOnlineTisch::ChatFenster() {
    return FChat;
}

bool TOnlineTisch::ChatZeichenEinfuegen(const std::string& zeichen) {
    TkvChatForm* chat = ChatFenster();
    // False means the character was not taken, so the caller can use it elsewhere.
    if (!chat || !chat->isVisible()) return false;
    chat->AddCharAndFocus(zeichen);
    return true;
}

void TOnlineTisch::PerEscapeVerlassen(int aufrufer) {
    TischVerlassen(F, aufrufer);
}

// The first call creates the window and connects its callbacks; further calls bring the same
// window forward. After a closing FChat is null, so the next call builds a new window, with the
// reading marks of the players switched on again.
void TOnlineTisch::ChatFensterZeigen(int grund) {
    F.Netz.InfoKanalSenden("ChatForm zeigen - Grund " + std::to_string(grund), 258);
    if (!FChat) {
        F.Netz.InfoKanalSenden("Zeigechatform - Form nicht da - Erzeugen", 0);
        FChat = new TkvChatForm(F.Edition.Produktname(), F.OptionenIni.get());
        for (bool& b : FChatFilter.ChatLesen) b = true;
        FChat->Eingabe = [this](const std::string& t) { ChatEingabe(t); };
        // During a network game the window may close only once a Windows shutdown has been
        // signalled; without a network game it may close freely.
        FChat->DarfSchliessen = [this] { return !F.Netz.IstNetzSpiel() || F.WindowsShutdownZaehler > 0; };
        FChat->Geschlossen = [this] { ChatFensterSchliessen(); };
        FChat->MenuOeffnet = [this] {
            const bool netz = F.Netz.IstNetzSpiel();
            if (auto* lesen = FChat->findChild<QMenu*>("Willichnichtlesen1"))
                lesen->menuAction()->setVisible(netz);
            // Entries 0 to 2 stand for positions 2 to 4. Names, visibility and ticks are set at
            // each opening, because players can change or drop out in between.
            for (int i = 0; i < 3; ++i) {
                FChat->Lesen[i]->setText(QString::fromStdString(F.Tisch.Namen().SitzName(i + 2)));
                FChat->Lesen[i]->setVisible(netz && F.Netz.IstPositionVerbunden(i + 2));
                FChat->Lesen[i]->setChecked(FChatFilter.ChatLesen[i + 2]);
            }
        };
        FChat->EditorOeffnen = [this] { ChatImEditorOeffnen(); };
        // FChat as the context object ends this connection together with the window.
        QObject::connect(FChat->Chatschliessen1, &QAction::triggered, FChat,
                         [this] { FBMode->Gesendet.clear(); });
        FChat->Escape = [this] {
            const int st = F.Tisch.TischStatus;
            // Escape leaves the table when the game is over and the network game still stands;
            // while cards are being played it does nothing.
            if ((st != Spiel_beendet && st != Fertig) || !F.Netz.IstNetzSpiel()) return;
            F.Netz.InfoKanalSenden("ChatForm - User will Verbindung über <ESC> schliessen.", 0);
            TischVerlassen(F, 6);
        };
        FChat->AlleFenster = [this] {
            // Every window of the program and whether it is visible, then the table's state.
            std::string text;
            for (QWidget* w : QApplication::topLevelWidgets())
                text += w->objectName().toStdString() + " vis=" + (w->isVisible() ? "1" : "0") + "\n";
            text += StatusName(F.Tisch.TischStatus);
            platform::messageBoxInformation(kTitelText, text);
            F.Fenster.HauptfensterZeigen();
        };
        FChat->AlsMeldung = [this](const std::string& text) {
            network::TTcp* t = TischLink(F);
            // With a valid own seat the text goes out as a table message and appears here marked
            // "(M)". Without one it is shown in the own window and sent to nobody.
            if (t && t->EigenerSitz >= 1 && t->EigenerSitz <= 4) {
                if (auto* n = dynamic_cast<TProgrammNetzDienste*>(&F.Netz))
                    n->TischNetz().Texte().SendeTischText(text, true);
                FChat->ZeileAnfuegen(
                    common::AnsiZuUtf8(t->SitzNamen[static_cast<std::size_t>(t->EigenerSitz)]) +
                    "(M): " + text);
            } else {
                FChat->ZeileAnfuegen(F.Tisch.Namen().SitzName(1) + ": " + text);
            }
        };
        FChat->LesenUmschalten = [this](int position) {
            // A reference, so the change reaches the filter's own entry. It affects which lines
            // are displayed; ChatZeilen goes on collecting them.
            bool& lesen = FChatFilter.ChatLesen[position];
            lesen = !lesen;
            const std::string name = F.Tisch.Namen().SitzName(position);
            FChat->ZeileAnfuegen("Chatmeldungen von " + name +
                                 (lesen ? " werden dir wieder angezeigt." : " werden NICHT angezeigt."));
        };
    } else {
        F.Netz.InfoKanalSenden("Zeigechatform - Form da - Position " + std::to_string(FChat->x()) + ", " +
                                   std::to_string(FChat->y()),
                               0);
    }
    // showNormal also restores a minimised window, which raise alone would leave minimised.
    FChat->showNormal();
    FChat->raise();
}

// The output into "memo1.txt" of the data folder, opened with its program; the file goes at a
// deinstall.
void TOnlineTisch::ChatImEditorOeffnen() {
    if (!FChat) return;
    const std::string datei = F.DatenVerzeichnis + "memo1.txt";
    std::string text;
    // Each line feed gets a carriage return in front for the Windows text file: "a\nb" is written
    // as "a\r\nb".
    for (char c : FChat->Ausgabe) {
        if (c == '\n') text += '\r';
        text += c;
    }
    // If writing fails, the file is neither opened nor noted for the deinstall.
    if (!common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(text))) return;
    F.Fenster.DokumentOeffnen(datei);
    if (auto* d = dynamic_cast<TProgrammDatenDienste*>(&F.Daten)) d->DeinstallDateiMerken(datei);
}

void TOnlineTisch::ChatFensterVerstecken(const std::string& grund) {
    if (!FChat) return;
    // Hidden, not closed: the window keeps its text, and ChatFensterZeigen can show it again.
    FChat->hide();
    F.Netz.InfoKanalSenden("Chatform verstecken Grund=" + grund, 0);
}

void TOnlineTisch::ChatFensterSchliessen() {
    if (!FChat) return;
    // FChat is cleared before anything else, so that a call arriving during the closing finds no
    // window and a second closing returns at once. The local pointer keeps the window reachable
    // until it is released below.
    TkvChatForm* fenster = FChat;
    FChat = nullptr;
    ChatAnAlle(F, "Chatfenster geschlossen.");
    if (!fenster->Ausgabe.empty()) {
        // The session's log, with a check line that shows later changes.
        const common::TDatumTeile d = common::DecodeDateTime(F.Dienste.JetztUTC());
        char name[40];
        // The name is the UTC time down to the minute, such as 2024_03_07_18_05.txt; two closings
        // within one minute get the same name.
        std::snprintf(name, sizeof name, "%04d_%02d_%02d_%02d_%02d.txt", d.Jahr, d.Monat, d.Tag, d.Stunde,
                      d.Minute);
        const std::string ordner = F.DatenVerzeichnis + "kvOnline/tempFiles/Chats/";
        std::error_code ec;
        // With an error code the call does not throw; if the folder cannot be made, closing the
        // window still goes on.
        std::filesystem::create_directories(ordner, ec);
        common::DateiSicherErsetzen(ordner + name,
                                    common::Utf8ZuAnsi(network::ChatLogText(fenster->Ausgabe)));
    }
    fenster->Geschlossen = nullptr;
    // This runs from the window's own closing callback, so the window must not be deleted on the
    // spot; Qt frees it when control is back in the event loop.
    fenster->deleteLater();
}

void TOnlineTisch::ChatEingabe(const std::string& text) {
    // The Differenzler's announcement typed into the chat is not a chat line.
    if (F.Tisch.Modus == Differenzler && F.Tisch.TischStatus == Warte_auf_Eingabe) {
        // While the table waits for the estimate, "37" is dropped here and neither sent nor shown
        // as chat; "hallo" is not a number and goes on as an ordinary line.
        std::int64_t n = -1;
        if (common::GanzeZahlLesen(common::Getrimmt(text), n) && n >= 0) return;
    }
    // The sign comes from the options, with "<" when there is no options file or the entry is
    // empty. Its first character is the one that counts.
    std::string escape = F.OptionenIni ? F.OptionenIni->ReadString("kvOnline", "chatescape", "<") : "<";
    if (escape.empty()) escape = "<";
    // With "<" as the sign, "<hallo" reaches the online client as "hallo" and does not appear at
    // the table. Without a link to the online client the same text is treated as ordinary chat,
    // sign included.
    if (F.Netz.IstOnlineVerbunden() && text.rfind(escape.substr(0, 1), 0) == 0) {
        if (!ChatStumm) F.Netz.SendeAnOnlineClient(225, text.substr(1), false);
        return;
    }
    // Silence stops the sending but not the display: the player still sees his own line below.
    if (!ChatStumm) ChatAnAlle(F, text);
    std::string name = F.Fenster.NamensFeldText();
    if (name.empty()) name = F.Tisch.Namen().SitzName(1);
    FChat->ZeileAnfuegen(name + ": " + text);
}

void TOnlineTisch::TechInfosSenden(int nummer, const std::string& weg) {
    F.MeldungsfensterSchliessenAnfordern(6);
    F.Netz.InfoKanalSenden("JA, User will die Info einsenden.", 74);
    if (network::TTcp* t = TischLink(F); t && t->IstNetzSpiel()) {
        std::string arg = "TEC" + F.Tisch.Namen().SitzName(1);
        // Sender tag and name together are limited to 23 bytes, which leaves 20 for the name after
        // "TEC".
        if (arg.size() > 23) arg.resize(23);
        t->MeldungAnAlle(network::MeldungBauen(static_cast<std::uint8_t>(t->EigenerSitz), 185, arg), true);
    }
    F.Daten.TechInfoDateienSenden(weg.empty() ? "email" : weg, true);
    F.Netz.InfoKanalSenden(std::to_string(nummer) +
                               " Technisches Problem senden abgearbeitet - Jetzt Reset der Verbindung und "
                               "Meldungen aus Buffer senden",
                           75);
    // The resets come after the files have been handed over for sending: first the connection,
    // then the own data stream.
    F.Netz.VerbindungZuruecksetzen("TC");
    if (network::TTcp* t = TischLink(F)) t->DatenStromReset("Tech Infos");
}

// ---------------------------------------------------------------------------- tournament games

void TOnlineTisch::MeldeSpielBeimServerAn() {
    TResultatPosten* p = Posten(F);
    if (!p) return;
    // The report carries the year and the whole day number of the same UTC time, joined by "&";
    // the cast cuts off the time of day.
    const common::TDatumTeile d = common::DecodeDateTime(F.Dienste.JetztUTC());
    p->MeldeSpielBeimServerAn(
        FTurnierAnbindung->Spiel(),
        std::to_string(d.Jahr) + "&" + std::to_string(static_cast<long long>(F.Dienste.JetztUTC())));
}

void TOnlineTisch::TurnierRang4Merken(int runde, int kartenGespielt) {
    // The first card of round 1 marks a new game. The resets must precede the call at the end,
    // which already makes a note for this game.
    if (runde == 1 && kartenGespielt == 1) {
        FTurnier->NeuesSpiel();
        FAbbruch->NeuesSpiel();
        FBMode->Loeschen();
        // Planned after Loeschen, which clears the automatic chat for the new game.
        BModeChatReaktion(1500, 3, "");
    }
    FTurnier->TurnierRang4Merken(runde, kartenGespielt);
}

void TOnlineTisch::SchreibeTurnierResultat(const std::int32_t punkte[4], const std::int32_t raenge[4]) {
    FTurnier->SchreibeTurnierResultat(punkte, raenge);
    // The text is "1" when the first entry of the ranks is 1, otherwise empty; the reaction is
    // planned for 2000 milliseconds later.
    BModeChatReaktion(2000, 1, raenge[0] == 1 ? "1" : "");
}

// ---------------------------------------------------------------------------- automatic play's chat

namespace {
// The automatic play's choices draw from their own generator: the game's random sequence stays as
// it is. 0..n-1.
int BModeZufall(int n) {
    // Seeded once at the first call and then kept, so successive draws continue one sequence.
    static std::mt19937 zufall(std::random_device{}());
    // A count of zero or less gives 0, which avoids a division by zero.
    return n > 0 ? static_cast<int>(zufall() % static_cast<unsigned>(n)) : 0;
}
}  // namespace

// Plans a chat reaction but sends nothing itself: FBMode gets the present tick, the delay and the
// situation, and BModeEreignisseAbarbeiten carries out what has become due.
void TOnlineTisch::BModeChatReaktion(int verzoegerung, int situation, const std::string& text) {
    if (!BModeAktiv) return;
    std::string namen[5];
    for (int p = 1; p <= 4; ++p) namen[p] = F.Tisch.Namen().SitzName(p);
    const int stunde = common::DecodeDateTime(F.Uhr.LokaleZeit()).Stunde;
    // A negative delay is raised to 0 before the cast; -1 would otherwise become 4294967295
    // milliseconds, about 49 days.
    FBMode->Reaktion(F.Uhr.GetTickCount(), static_cast<std::uint32_t>(std::max(0, verzoegerung)), situation,
                     text, F.Tisch.Runde, namen, stunde, BModeZufall);
}

void TOnlineTisch::BModeSchaetzungPlanen(int runde) {
    // The draw gives 0 to 4999, so the estimate is planned 7000 to 11999 milliseconds ahead. The
    // round travels as text with situation 5.
    BModeChatReaktion(7000 + BModeZufall(5000), 5, std::to_string(runde));
}

// Carries out the planned events whose time has come. It has to be called again and again, as
// nothing here starts a timer.
void TOnlineTisch::BModeEreignisseAbarbeiten() {
    if (!BModeAktiv) return;
    for (const network::TBModeEreignis& e : FBMode->Faellige(F.Uhr.GetTickCount())) {
        switch (e.Art) {
            case network::BModeChatZeile:
                BModeChatSenden(e.Text);
                break;
            case network::BModeTischVerlassen:
                // The state is tested when the event falls due, since a new game may have begun
                // after it was planned.
                if ((F.Tisch.TischStatus == Spiel_beendet || F.Tisch.TischStatus == Fertig) &&
                    F.Netz.IstNetzSpiel()) {
                    F.Netz.InfoKanalSenden("User will Verbindung über <ESC> schliessen.", 0);
                    TischVerlassen(F, 5);
                }
                break;
            case network::BModeChatSchliessen:
                if (FChat) {
                    // The permission is set before close(), because DarfSchliessen says no during
                    // a network game.
                    FChat->SchliessenErlaubt = true;
                    FChat->close();
                }
                break;
            case network::BModeDiffAnsage:
                // The planned estimate goes in while the table still waits for it.
                if (F.Tisch.Modus == Differenzler && F.Tisch.TischStatus == Warte_auf_Eingabe)
                    F.Fenster.ZaehlerAnzeigen();
                break;
            default:
                break;
        }
    }
}

void TOnlineTisch::BModeChatSenden(const std::string& text) {
    // The mode may have been switched off since the line was planned, and FBMode may refuse the
    // line; it is then neither sent nor shown.
    if (!BModeAktiv || !FBMode->ZeileAnnehmen(text)) return;
    ChatAnAlle(F, text);
    if (FChat) FChat->ZeileAnfuegen(F.Tisch.Namen().SitzName(1) + ": " + text);
}

// ---------------------------------------------------------------------------- abort

void TOnlineTisch::BeendeOnlineVerbindungFrage() {
    F.Netz.InfoKanalSenden("Menu Didorozi Rava -> Verbindung abbrechen gewählt", 40);
    // Three cases: an empty table needs no permission and the online client is told so; with the
    // online client linked the abort rules decide; a network game without it is broken off at
    // once.
    if (!F.Netz.IstNetzSpiel()) {
        platform::messageBoxInformation(kTitelText,
                                        "Dein Tisch ist leer. Es sind keine Verbindungen aufgebaut.");
        F.Netz.SendeAnOnlineClient(250, "ABBRUCH WIEDER WARTEN", false);
        F.Netz.InfoKanalSenden("Keine Verbindungen => Abbruch erlaubt", 40);
    } else if (F.Netz.IstOnlineVerbunden()) {
        F.Netz.InfoKanalSenden("Abbruch überprüfen", 40);
        AbbruchPruefen(true);
    } else {
        F.Netz.InternetAbbruch(1);
        F.Netz.InfoKanalSenden("nicht kvOnline Modus => Abbruch erlaubt", 40);
    }
}

void TOnlineTisch::AbbruchPruefen(bool dialogZeigen) {
    // Gathers what the decision depends on into one record: reports to the servers, the state of
    // the internet and the lines. The rules themselves lie in TSpielAbbruch, whose answer decides
    // whether the dialog opens.
    network::TAbbruchLage l;
    l.TurnierSpiel = FTurnier->TurnierSpielNummer > 0;
    if (TResultatPosten* p = Posten(F)) {
        const std::string& code = F.Ablaufcode.SpielCode;
        // An empty game code must not count as reported, since it would equal an equally empty
        // note.
        l.StartBeideGemeldet = !code.empty() && p->turnierspielgemeldet == code;
        for (int s = 1; s <= 2; ++s) {
            l.StartCode[s] = p->ServerZuletztGemeldet[s];
            l.ResultatCode[s] = p->ResultatZuletztGemeldet[s];
        }
    }
    const common::TDateTime jetzt = F.Dienste.JetztUTC();
    l.Jetzt = jetzt;
    l.InternetAusgefallen = FTurnier->InternetAusgefallen;
    // If no outage or return has been noted, a whole day is assumed, so the last change counts as
    // long past.
    const double seit = InternetZeit > 0 ? (jetzt - InternetZeit) * 86400.0 : 86400.0;
    // One noted time serves both cases; the flag decides which of the two fields receives it.
    if (l.InternetAusgefallen)
        l.SekundenSeitAusfall = seit;
    else
        l.SekundenSeitRueckkehr = seit;
    LeitungenLesen(F, l);
    // While a dialog is open no second one is asked for, although the check itself still runs.
    if (FAbbruch->AbbruchPruefen(l, dialogZeigen && !FDialog)) AbbruchDialogZeigen();
}

void TOnlineTisch::SpielerPruefenAnfragen() {
    network::TSpielAbbruch& a = *FAbbruch;
    // The marks are taken back before the questions go out, so that an old answer cannot pass for
    // a new one. The own player is present without being asked.
    for (int q = 2; q <= 4; ++q) a.NochDa[q] = false;
    for (int q = 1; q <= 4; ++q) a.Wartet[q] = false;
    a.NochDa[1] = true;
    // An open dialog is refreshed at once, so it does not go on showing the former marks.
    if (FDialog) {
        Tabbruchform::TSitz sitze[4];
        DialogSitze(F, *FTurnier, a, sitze);
        FDialog->Auffrischen(sitze, a.Erlaubt);
    }
    // Casting to a reference throws std::bad_cast for another kind of service, so this function
    // requires the program's own network service.
    auto& netz = dynamic_cast<TProgrammNetzDienste&>(F.Netz);
    std::string namen;
    for (int q = 1; q <= 4; ++q) {
        // Places that were not online at the start are not asked about. The list for the online
        // client includes the own name, while the direct question goes to positions 2 to 4.
        if (!FTurnier->OnlineBeimStart[q]) continue;
        const std::string name = F.Tisch.Namen().SitzName(q);
        namen += name + "&";
        if (q >= 2)
            netz.TischNetz().Seitenkanal().SendeMeldungViaOnline(
                name, "NOCHDA?&" + name + "&" + F.Ablaufcode.SpielCode);
    }
    F.Netz.InfoKanalSenden(
        "Wir prüfen, ob SpielerInnen an unserem Tisch neu unter Warten aufgeführt sind; das Spiel also "
        "verlassen haben.",
        0);
    F.Netz.SendeAnOnlineClient(250, "SpielerImWartenFrage&" + namen, false);
}

void TOnlineTisch::SpielabbruchMelden() {
    // Only the organiser sends the four names, so the report is not repeated by the other
    // programs. The role is asked before InternetAbbruch ends the connection.
    if (F.Netz.IstServer()) {
        std::string namen;
        for (int q = 1; q <= 4; ++q) namen += F.Tisch.Namen().SitzName(q) + "&";
        F.Netz.SendeAnOnlineClient(250, "Spielabbruch&" + namen + "&", false);
    }
    F.Tisch.set_state(96, Fertig);
    F.Netz.InternetAbbruch(6);
    F.Netz.SendeAnOnlineClient(210, "", false);
    FAbbruch->AbbruchGemeldet = true;
}

void TOnlineTisch::AbbruchDialogZeigen() {
    // `a` refers to the object FAbbruch owns, not to a copy, so the callbacks can use it after
    // this function has returned. The dialog is opened with show(), so that return comes before
    // the user's choice.
    network::TSpielAbbruch& a = *FAbbruch;
    Tabbruchform::TSitz s[4];
    DialogSitze(F, *FTurnier, a, s);
    const common::TDatumTeile d = common::DecodeDateTime(F.Dienste.JetztUTC());
    a.AbbruchStempel = common::DatumZeitText(F.Dienste.JetztUTC());
    (void)d;
    // A known name takes precedence over the general reason; the line that the abort is allowed is
    // added just in that case.
    const std::string meldung = !a.AbbruchDurch.empty()
                                    ? "Das Turnierspiel wurde abgebrochen durch " + a.AbbruchDurch + "." +
                                          (a.Erlaubt ? "\r\nAbbruch erlaubt." : "")
                                    : a.AbbruchGrund;
    F.Netz.InfoKanalSenden("Abbruch Fenster wird angezeigt mit der Meldung " + meldung, 0);
    FDialog = std::make_unique<Tabbruchform>(meldung, s, a.Erlaubt);
    Tabbruchform* dlg = FDialog.get();
    // The message reads in the chat history's font.
    if (F.OptionenIni) ChatSchriftSetzen(*dlg->Memo, ChatSchriftLesen(*F.OptionenIni, 1));
    // Hands the dialog from the unique_ptr to Qt. FDialog is null from then on, so AbbruchPruefen
    // can open a new dialog while the old one awaits deletion.
    const auto schliessen = [this] {
        // Freed at the loop's next turn: the click that closes it is still running.
        if (FDialog) FDialog.release()->deleteLater();
    };
    // This button ends no game: the typed text is kept in AbbruchMeldung and the dialog goes away.
    dlg->BeiAbbrechen = [this, dlg, &a, schliessen] {
        a.AbbruchMeldung = dlg->Memo->toPlainText().toStdString();
        F.Netz.InfoKanalSenden("User wählt \"Abbrechen\"", 0);
        dlg->close();
        schliessen();
    };
    dlg->BeiOK = [this, dlg, &a, schliessen] {
        a.AbbruchMeldung = dlg->Memo->toPlainText().toStdString();
        F.Netz.InfoKanalSenden("User wählt \"OK\"", 0);
        bool alleDa = true;
        // A place that was not online at the start does not count as missing. If position 3 was
        // such a place and 1, 2 and 4 are still there, alleDa stays true; without 4 it becomes
        // false.
        for (int q = 1; q <= 4; ++q) alleDa = alleDa && (!FTurnier->OnlineBeimStart[q] || a.NochDa[q]);
        if (!alleDa && a.Erlaubt) {
            // Without a choice the dialog stays open and nothing has been reported yet, so the
            // user can select a player and press again.
            if (!a.UserMeinungMelden(dlg->Gewaehlt())) {
                platform::messageBoxInformation(
                    kTitelText,
                    "Wer hat deiner Meinung nach das Spiel abgebrochen?\r\nDu musst eine Auswahl treffen.");
                return;
            }
            if (a.Rang4AufhebenErlaubt) FTurnier->Rang4Aufheben(a.AbbruchDurch, false);
            a.AbbruchBerichten();
            // The choice is read while the dialog still exists. SpielabbruchMelden comes last,
            // because it breaks the link from which SperreAnbieten takes the seat number.
            SperreAnbieten(dlg->Gewaehlt(), a.AbbruchDurch);
            dlg->close();
            schliessen();
            SpielabbruchMelden();
            return;
        }
        dlg->close();
        schliessen();
    };
    dlg->BeiSpielAbbrechen = [this, dlg, &a, schliessen] {
        // Here too a player must be chosen first; otherwise the other players hear nothing and the
        // dialog stays open.
        if (!a.UserMeinungMelden(dlg->Gewaehlt())) {
            platform::messageBoxInformation(
                kTitelText,
                "Wer hat deiner Meinung nach das Spiel abgebrochen?\r\nDu musst eine Auswahl treffen.");
            return;
        }
        const std::string eigen = F.Tisch.Namen().SitzName(1);
        F.Netz.InfoKanalSenden("User wählt \"Spielabbruch\"", 0);
        F.Netz.InfoAnAlle(
            eigen +
            " hat den Button \"Spielabbruch\" gedrückt und wird gefragt ob das Turnierspiel beendet "
            "werden soll.");
        const std::string a1 = "\"" + dlg->SpielAbbrechen->text().toStdString() + "\"";
        const std::string ok = "\"" + dlg->OK->text().toStdString() + "\"";
        // The question asks about continuing, so "yes" keeps the game and "no" leads towards the
        // end; swapping the branches would reverse the user's decision.
        const bool fortsetzen = platform::messageBoxYesNo(
            kTitelText,
            "Wichtige Info\r\n\r\nDu kannst das Spiel über zwei Buttons (" + a1 + " und " + ok +
                ") verlassen.\r\n" +
                "Wenn du das Spiel gemäss Turnierspielregeln verlassen willst, dann drücke den Button " + ok +
                ".\r\n" + "Du hast den Button " + a1 +
                " gedrückt. Mit diesem Button kannst du das Spiel verlassen,\r\n" +
                "auch wenn es gemäss den Turnierspielregeln nicht erlaubt ist.\r\n" +
                "Bitte verlasse das Spiel wenn immer möglich NICHT über den Button " + a1 + ".\r\n" +
                "Das unerlaubte Verlassen von Turnierspielen wird gemäss den aktuellen Turnierspielregeln "
                "gewertet.\r\n\r\n" +
                (FAbbruch->StoerungLaeuft(F.Ablaufcode.SpielCode)
                     ? "Falls du das Spiel gemäss Turnierspielregeln abbrechen willst, dann drücke den "
                       "Button "
                       "\"OK\".\r\n\r\n"
                     : "") +
                "Willst du das Spiel fortsetzen? (" + F.Edition.Produktname() +
                " empfiehlt dir \"JA\" zu drücken ;-).)");
        if (fortsetzen) {
            F.Netz.InfoKanalSenden("User wählt JA", 0);
            F.Netz.InfoAnAlle(eigen +
                              " hat den Button \"Spielabbruch\" gedrückt, will das Spiel aber nun doch "
                              "fortsetzen.");
        } else {
            F.Netz.InfoKanalSenden("User wählt NEIN", 0);
            a.AbbruchMeldung = dlg->Memo->toPlainText().toStdString();
            // The game ends only after "no" to continuing and then "yes" to the definite abort. A
            // "no" here changes nothing at the table.
            if (platform::messageBoxYesNo(
                    kTitelText, a.AbbruchGrund + "\r\n\r\nWillst du das Spiel definitiv abbrechen?")) {
                F.Netz.InfoAnAlle(eigen + " hat soeben das Turnierspiel verlassen.");
                F.Netz.InfoKanalSenden("User wählt JA, abbrechen", 0);
                // An abort that is not allowed is still reported and carried out; what it lacks is
                // the call that lifts the rank note.
                if (a.Erlaubt) {
                    F.Netz.InfoKanalSenden("Abbruch wurde erlaubt.", 0);
                    if (a.Rang4AufhebenErlaubt) FTurnier->Rang4Aufheben(a.AbbruchDurch, false);
                }
                a.AbbruchBerichten();
                SpielabbruchMelden();
                a.SpielVerlassenGedrueckt = true;
            }
        }
        // Whichever answers were given, the dialog closes after the questions.
        dlg->close();
        schliessen();
    };
    dlg->show();
}

// The player named the one who aborted: one whose completion rate is low may be put on the
// online client's abort list.
void TOnlineTisch::SperreAnbieten(int position, const std::string& abbruchDurch) {
    if (position < 2 || position > 4 || abbruchDurch.empty() || abbruchDurch == F.Tisch.Namen().SitzName(1))
        return;
    const std::string name = F.Tisch.Namen().SitzName(position);
    int sitz = position;
    if (network::TTcp* t = TischLink(F)) sitz = t->PositionSitz[static_cast<std::size_t>(position)];
    // An unknown seat gets 1000, which lies above the limit, so no question follows. A value of
    // 997 leads to the question, 998 does not.
    const int fsr = sitz >= 1 && sitz <= 4 ? Sitze.SitzFSR[static_cast<std::size_t>(sitz)] : 1000;
    F.Netz.InfoKanalSenden("Spielabbruch druch " + name + " FSR=" + std::to_string(fsr), 0);
    if (fsr < 998 && platform::messageBoxYesNo(kTitelText, "Willst du " + name + " sperren?"))
        F.Netz.SendeAnOnlineClient(250, "Abbruchliste&" + name, false);
}

// ---------------------------------------------------------------------------- menu "Internet-Duzo"

void TOnlineTisch::MenuOeffnet(table::TMenuZustand& z) {
    const bool online = F.Netz.IstOnlineVerbunden(), netz = F.Netz.IstNetzSpiel();
    z.Zeigen("ZavudorudeenkvOnline1", !online);
    z.Aktivieren("ZavudorudeenkvOnline1", !online);
    z.Zeigen("SollSpieltischverlassen1", online);
    z.Aktivieren("SollSpieltischverlassen1", online && netz);
    z.Aktivieren("Verbinden2", !netz && !online);
    z.Aktivieren("Verbindungtrennen1", netz);
    z.Aktivieren("VerwendeteJassversionen1", netz);
    z.Zeigen("Datenstromreset1", netz);
    // The players of positions 2, 3, 4 who are connected, in order.
    const char* eintraege[] = {"SollSpieltischverlassenA1", "SollSpieltischverlassenB1",
                               "SollSpieltischverlassenC1"};
    const char* trennen[] = {"VerbindungtrennenA1", "VerbindungtrennenB1", "VerbindungtrennenC1"};
    // Entry A belongs to position 2, B to 3 and C to 4. A missing player's entry is hidden without
    // moving the others up, because MenuBefehl derives the position from the letter.
    for (int i = 0; i < 3; ++i) {
        z.Zeigen(eintraege[i], netz && F.Netz.IstPositionVerbunden(i + 2));
        z.Zeigen(trennen[i], netz && F.Netz.IstPositionVerbunden(i + 2));
    }
    const common::TDateTime jetzt = F.Dienste.JetztUTC();
    // One day back is the default, so the entry appears when no sending has been recorded.
    common::TDateTime gesendet = jetzt - 1;
    if (F.OptionenIni) gesendet = F.OptionenIni->ReadFloat("TechProblem", "eMailGesendet", gesendet);
    // 1/1440 of a day is one minute: 30 seconds after a sending the entry is hidden, after two
    // minutes it is back.
    z.Zeigen("TechnischesProblem1", jetzt - gesendet > 1.0 / 1440.0);
}

// Carries out a menu entry by its component name; false means the name does not belong to this
// menu.
bool TOnlineTisch::MenuBefehl(const std::string& name) {
    const std::string produkt = F.Edition.Produktname();
    if (name == "Verbinden2") {
        F.MeldungsfensterSchliessenAnfordern(1);
    } else if (name == "Chat2") {
        if (!F.Netz.IstNetzSpiel())
            platform::messageBoxInformation(kTitelText,
                                            "Es besteht momentan keine Verbindung via Netz.\nVerbinden "
                                            "Sie zuerst mit Ihren MitspielerInnen.");
        // DarfSchliessen can refuse this during a network game. ChatFensterZeigen then brings the
        // old window forward; otherwise it builds a new one.
        if (FChat) FChat->close();
        ChatZeileAnzeigen("Chatfenster geöffnet.");
        ChatAnAlle(F, "Chatfenster geöffnet.");
        ChatFensterZeigen(9);
    } else if (name == "VerwendeteJassversionen1") {
        std::string text;
        // Just the own version is known here, so the other named seats show "?"; seats without a
        // name are left out.
        if (network::TTcp* t = TischLink(F))
            for (int s = 1; s <= 4; ++s)
                if (!t->SitzNamen[static_cast<std::size_t>(s)].empty())
                    text += t->SitzNamen[static_cast<std::size_t>(s)] + " : " +
                            (s == t->EigenerSitz ? F.ProgrammVersion : std::string("?")) + "\n";
        platform::messageBoxInformation(kTitelText, text);
    } else if (name == "TechnischesProblem1") {
        F.Netz.InfoKanalSenden(
            "Teschnisches Problem melden - Reset der Verbindung und Meldungen aus Buffer senden", 265);
        F.Netz.InfoKanalSenden("User wählt Menu Didorozi Rava -> Technisches Problem", 0);
        const bool ja = platform::messageBoxYesNo(
            kTitelText,
            "Dieses Menu wählen Sie bitte NUR DANN, wenn SOEBEN ein technisches Problem aufgetreten "
            "ist.\nIhr " +
                produkt + " hat Daten aufgezeichnet, welche Sie an " + EditionsText(F.Edition.Edition, 7) +
                " senden können.\n\nIst soeben bei Ihrem " + produkt +
                " ein Problem aufgetreten, welches Sie " + EditionsText(F.Edition.Edition, 4) +
                " mitteilen wollen?");
        if (!ja) {
            F.Netz.InfoKanalSenden("NEIN, User will die Info nicht einsenden.", 0);
            // Even after "no" the connection is reset; just the sending of the files is left out.
            F.Netz.VerbindungZuruecksetzen("TC");
        } else if (F.Netz.IstOnlineVerbunden()) {
            // The sending waits for the online client: it goes on in Textwort when the word "Hier
            // Proto nun TechInfos senden" arrives with the protocol.
            F.Netz.SendeAnOnlineClient(250, "GetProto dann TechInfosSenden", false);
        } else {
            TechInfosSenden(3, "");
        }
    } else if (name == "VerbindungsReset1") {
        if (platform::messageBoxYesNo(kTitelText,
                                      "Bei Netzwerkproblemen kann ein Reset helfen.\r\n" + produkt +
                                          " führt solche Resets bei Problemen in der Regel "
                                          "automatisch aus.\r\nSollen die Leitungen zurückgesetzt "
                                          "werden?"))
            F.Netz.JetztVerbindungResetten();
    } else if (name == "Verbindungabbrechen1") {
        BeendeOnlineVerbindungFrage();
    } else if (name == "Datenstromreset1") {
        // The same reset as for VerbindungsReset1, but without asking first.
        F.Netz.JetztVerbindungResetten();
    } else if (name == "SollSpieltischverlassenA1" || name == "SollSpieltischverlassenB1" ||
               name == "SollSpieltischverlassenC1") {
        // The 23 letters before it put A, B or C at index 23: "SollSpieltischverlassenB1" gives 2
        // + 1, position 3. Renaming the entries would break this.
        SpielerEntfernenFragen(2 + (name[23] - 'A'));
    } else if (name == "VerbindungtrennenA1" || name == "VerbindungtrennenB1" ||
               name == "VerbindungtrennenC1") {
        // Here the prefix has 17 letters, so the letter stands at index 17; C gives position 4.
        VerbindungTrennen(2 + (name[17] - 'A'));
    } else if (name == "kvOnlineSpielServer1") {
        // The dialog lives on the stack until execDialog returns, so its callback into this object
        // is not kept beyond that.
        Tkvonlineserverform fenster(
            dynamic_cast<TProgrammNetzDienste&>(F.Netz).TischNetz().OnlineNameWert,
            [this](int befehl, const std::string& text) { F.Netz.SendeAnOnlineClient(befehl, text, false); });
        platform::execDialog(fenster);
    } else if (name == "kvOnlineSpielClient1") {
        TkvOnlineClientForm fenster;
        platform::execDialog(fenster);
    } else if (name == "InternetOptionen1") {
        // Without an options file there is nothing to edit; the entry still counts as handled.
        if (F.OptionenIni) {
            Tinternetoptionen dialog(*F.OptionenIni);
            platform::execDialog(dialog);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace duzo::shell
