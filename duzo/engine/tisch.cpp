/*
 * Sets up the table and links it to the rules and the dealer, which reach it through an adapter
 * that passes their calls to the table's roles. The constructor checks the roles, builds the
 * adapter before the dealer that needs it, reads the settings and enters the first state. Commands
 * the table posts go to the program or, if it declines them, into a queue; both paths are meant
 * for TischBefehl, which sets states and starts the matching steps.
 */
#include "duzo/engine/tisch.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"

namespace duzo {

// The rules' and the dealer's view of this table: their messages go to the table's environment,
// their table hooks to the table. The inference steps are the Schieber player's: its own
// environment runs them on its samples; the table's fallback knowledge has none.
class TTisch::TRegelAdapter : public TOhneSchieberSchritte {
  public:
    // Only keeps the reference: the table is still under construction at this moment, so nothing
    // may be called on it yet.
    explicit TRegelAdapter(TTisch& tisch) : tisch_(tisch) {}
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
        return tisch_.Programm().EinstellungLesen(a, k);
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        return tisch_.Programm().EinstellungSchreiben(a, k, w);
    }
    int KartenverteilungsArt() override {
        // A running stopwatch forces 0, whatever the setting says.
        return tisch_.StoppuhrAktiv ? 0 : tisch_.EinstellungInt("Einstellungen", "Rgroup", 0);
    }
    std::optional<std::string> AblaufcodeWert(const std::string& k) override {
        return tisch_.Programm().AblaufcodeWert(k);
    }
    void AblaufcodeZeileMerken(const std::string& z) override { tisch_.Programm().AblaufcodeZeileMerken(z); }
    void ZufallAusUhr() override { tisch_.Programm().ZufallAusUhr(); }
    std::int32_t MinutenSeitJahresbeginn() override { return tisch_.Programm().MinutenSeitJahresbeginn(); }
    void InfoPufferAnfuegen(const std::string& t) override { tisch_.Programm().InfoPufferAnfuegen(t); }
    void TischFertig() override { tisch_.set_state(69, Fertig); }
    void TischImSpiel() override { tisch_.set_state(70, Im_Spiel); }
    void KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) override {
        // Compared by address: only the table's own record takes the table's full card step. A
        // copy, such as a sample, is played by the bare rules and leaves the table alone.
        if (&spiel == &tisch_.Spiel)
            tisch_.KarteLegenEinzelspiel(slot);
        else
            KarteSpielen(spiel, regeln, slot);
    }
    void SpielstandSetzen(int sitz1, int sitz2, int sitz3, int sitz4) override {
        tisch_.MatchStand[1] = sitz1;
        tisch_.MatchStand[2] = sitz2;
        tisch_.MatchStand[3] = sitz3;
        tisch_.MatchStand[4] = sitz4;
    }
    // A networked table's game-code log names link seats.
    int SitzFuerLog(int sitz) override {
        return tisch_.Link().IstNetzSpiel() ? tisch_.Link().LinkSitzVonPosition(sitz) : sitz;
    }
    int SitzAusLog(int sitz) override {
        return tisch_.Link().IstNetzSpiel() ? tisch_.Link().PositionVonLinkSitz(sitz) : sitz;
    }
    void SendeVerteilung(const std::string& text, int runde) override {
        tisch_.Link().SendeVerteilung(text, runde);
    }
    std::string EmpfangeneVerteilung(int runde) override { return tisch_.Link().EmpfangeneVerteilung(runde); }
    // The random Differenzler trump of the deal, the game and round dealt; table network: message
    // 168 (the organiser's winning chance).
    void SendeZufallsStart(int farbe) override { tisch_.Link().SendeZufallsStart(farbe); }
    void SendeSpielUndRunde(int runde) override {
        // The dealer knows only the round; the table adds its network game number.
        tisch_.Link().SendeSpielUndRunde(tisch_.NetzSpielNummer, runde);
    }
    void SendeVerteilInfo(int, int) override {}
    // The team's match chance at the deal ([Siegchance]), by the Schieber player's simulation.
    std::optional<int> Siegchance(const TSpielSituation&, int sitz) override {
        const int c = tisch_.Spieler().SiegchanceBerechnen(tisch_.Runde, tisch_.MatchStand[1],
                                                           tisch_.MatchStand[2], sitz);
        // A negative result means no chance is known; 0 is a valid chance and is passed on.
        return c < 0 ? std::nullopt : std::optional<int>(c);
    }
    // Variant players' frame: the effort of a named seat from the strength settings.
    std::int32_t RechenAufwandFuerName(const std::string&, std::int32_t grund) override { return grund; }
    // Table network: a seat another program plays at a networked table.
    bool ProgrammSpieltSitz(int) override { return true; }
    // Sidi Barrani players: a sample made to agree with the round's bids.
    void SidiBietCheck(TSpielSituation&, int) override {}
    void RundeVorbereiten() override { tisch_.RundeVorbereiten(); }
    void GebenAbgeschlossen(const TSpielSituation& spiel) override {
        // Deals made on a copy, such as a prediction of the next round, must not reach the players
        // or the standings.
        if (&spiel != &tisch_.Spiel) return;
        tisch_.Spieler().RundeGegeben(tisch_);
        tisch_.RundeGegeben();
    }
    void TischAnzeigeZuruecksetzen(const TSpielSituation&) override { tisch_.WeisAnzeigeVorbereiten(); }
    bool TischImSpielStatus() override { return tisch_.TischStatus == Im_Spiel; }
    // IstSitz comes first so that a value that is no seat never indexes the array.
    bool SpieltMit(int sitz) override { return IstSitz(sitz) && tisch_.SpieltMit[sitz]; }
    void MeldungZeigen(const std::string& text) override { tisch_.Dialoge().InfoMeldung(text); }
    void FehlerLoggen(const std::string& text) override { tisch_.Programm().FehlerLoggen(text); }
    std::string SitzName(int sitz) override { return tisch_.Name(sitz); }
    bool AutoplayLaeuft() override { return tisch_.autoplaytimer.Enabled; }
    bool ReplayLaeuft() override { return false; }
    void StoeckWeisStichSpeichern() override { tisch_.schieber_stoeckwysstich(); }
    void PunktenachtragSetzen() override { tisch_.set_state(60, Punktenachtrag); }

  private:
    TTisch& tisch_;
};

namespace {
// Lets the constructor check a pointer inside its initialiser list; a null role throws with the
// role's name before the table exists.
template <class T>
T* Rolle(T* rolle, const char* name) {
    if (!rolle) throw std::invalid_argument(std::string("TTisch: Rolle fehlt: ") + name);
    return rolle;
}
}  // namespace

// The display alone may be null. Members are initialised in the order of their declaration, so
// entscheidungenVorgabe_ can copy entscheidungen_, and the adapter exists before Geber takes a
// reference to it.
TTisch::TTisch(const TTischRollen& r)
    : programm_(Rolle(r.Programm, "Programm")),
      namen_(Rolle(r.Namen, "Namen")),
      anzeige_(r.Anzeige),
      dialoge_(Rolle(r.Dialoge, "Dialoge")),
      entscheidungen_(Rolle(r.Entscheidungen, "Entscheidungen")),
      entscheidungenVorgabe_(entscheidungen_),
      link_(Rolle(r.Link, "Link")),
      online_(Rolle(r.Online, "Online")),
      spieler_(Rolle(r.Spieler, "Spieler")),
      regelAdapter_(std::make_unique<TRegelAdapter>(*this)),
      Geber(*regelAdapter_) {
    // Both histories count from 1 to 20 and must be filled before the first set_state below
    // records into them.
    for (int i = 1; i <= 20; ++i) {
        StatusRing.Status[i] = KeinStatus;
        laststates[i] = KeinStatus;
    }
    for (int s = 1; s <= 4; ++s) SpieltMit[s] = 1;
    // A borrowed pointer: the adapter belongs to the table, so a copy of these rules must not be
    // used after the table is gone.
    Regeln.Umgebung = regelAdapter_.get();
    StichAutoRein = EinstellungBool("Anzeige", "stichautorein", false);
    VomTischNehmenZeit = EinstellungInt("KSpeed", "VomTischNehmen", 750);
    // Longer intervals are cut to 4000; small values are taken as they are.
    KartenIntervall = std::min(EinstellungInt("Anzeige", "KartenIntervall", 200), 4000);
    // The program's first state; its hook does not run.
    set_state(1, StartStatus, true);
}

// Defined here because the unique_ptr needs the complete TRegelAdapter to delete it, and the
// header only declares that class.
TTisch::~TTisch() = default;

TGeberUmgebung& TTisch::GeberUmgebung() {
    return *regelAdapter_;
}

// Only these exact spellings count; a missing setting or another form such as "TRUE" gives the
// default.
bool TTisch::EinstellungBool(const std::string& abschnitt, const std::string& schluessel, bool standard) {
    const auto wert = Programm().EinstellungLesen(abschnitt, schluessel);
    if (!wert) return standard;
    if (*wert == "1" || *wert == "true" || *wert == "True") return true;
    if (*wert == "0" || *wert == "false" || *wert == "False") return false;
    return standard;
}

std::int32_t TTisch::EinstellungInt(const std::string& abschnitt, const std::string& schluessel,
                                    std::int32_t standard) {
    const auto wert = Programm().EinstellungLesen(abschnitt, schluessel);
    if (!wert) return standard;
    try {
        std::size_t ende = 0;
        const long long n = std::stoll(*wert, &ende);
        // The whole text must be a number that fits 32 bits. "750" is accepted, while "750ms"
        // stops after three characters and gives the default.
        if (ende == wert->size() && n >= INT32_MIN && n <= INT32_MAX) return static_cast<std::int32_t>(n);
    } catch (const std::exception&) {
    }
    return standard;
}

// Returns the one shared rules object after copying in the live kind and round. A reference kept
// across a change of either is stale until the next call.
TRegeln& TTisch::RegelnAktuell() {
    Regeln.Modus = Modus;
    Regeln.Runde = Runde;
    Regeln.SpielStichNr = 0;
    return Regeln;
}

std::string TTisch::Name(int sitz) {
    return Namen().SitzName(sitz);
}

void TTisch::SetzeStatusBox(const std::string& text) {
    // Nothing while the window closes; the text shown already is not drawn again.
    if (FensterSchliesst || text == StatusBox) return;
    StatusBox = text;
    if (auto* anzeige = Anzeige()) anzeige->StatusBoxGeaendert(text);
}

// Clearing works in every state, but a request is taken only while the table waits for the deal;
// elsewhere the flag keeps its value.
void TTisch::SetzeWeiterFlag(bool an) {
    if (!an)
        WeiterAngefordert = false;
    else if (TischStatus == WarteAufGeben)
        WeiterAngefordert = true;
}

void TTisch::BefehlPosten(int befehl, int parameter) {
    // The queue is used only when the program does not take the command.
    if (!Programm().BefehlPosten(befehl, parameter)) Warteschlange.push_back({befehl, parameter});
}

void TTisch::BefehleAbarbeiten() {
    while (!Warteschlange.empty()) {
        // Copied and removed before it runs, because the command may post others; those are
        // handled in the same loop, in order.
        const TGepostet b = Warteschlange.front();
        Warteschlange.pop_front();
        TischBefehl(b.Befehl, b.Parameter);
    }
}

// For commands below 4 the parameter is a state to restore; a value outside the states, such as
// -1, leaves the state alone. For 37 it selects the waiting trump step, and unknown commands do
// nothing.
void TTisch::TischBefehl(int befehl, int parameter) {
    // Commands below 4 first put back the state the table had when it posted them.
    if (befehl < 4 && parameter >= 0 && parameter < StatusAnzahl)
        set_state(2, static_cast<status>(parameter));
    switch (befehl) {
        case 1:
            NaechstesSpielAnstossen();
            // Switched on afterwards so that the main loop picks up what the click started.
            Timer1Ein();
            break;
        case 2:
            RundeStarten();
            break;
        case 3:
            RundeFortsetzen();
            break;
        case 38:
            StatusZeileLoeschen();
            break;
        case 27:
            Spieler().NaechstesSpielBerechnenGeschoben(*this);
            break;
        case 28:
            Spieler().TrumpfThreadBeenden(3);
            break;
        case 29:
            Spieler().NaechstesSpielBerechnen(*this);
            break;
        // Parameter 1 leads back to vorhandtrumpf, any other value to geschobentrumpf.
        case 37:
            // A trump computed in the background is ready: the waiting step runs again soon.
            set_state(parameter == 1 ? 97 : 98, parameter == 1 ? vorhandtrumpf : geschobentrumpf);
            Timer1.Interval = 30;
            Timer1Ein();
            break;
        default:
            break;
    }
}

}  // namespace duzo
