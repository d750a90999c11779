#pragma once
// Starting a game kind: one routine behind every entry of the Duzo menu, the table link's choice
// of the organiser and the competition. It refuses when this player may not choose, ends the
// running game, sets the kind's options, resets its scores, sets the caption, hands over to the
// table's new-game routines and logs the start in the game-code log.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/table/spieloptionen.h"

namespace duzo {
class TTisch;
}

namespace duzo::table {

enum class TStartArt {
    Differenzler,
    OffenerDifferenzler,
    Sticheln,
    Plusminus,
    Guggitaler,
    TotalGuggitaler,
    Schiltenober,
    Schaufeldame,
    Molotow,
    Schellenjass,
    Handjass21,
    Handjass26,
    EinfacherSchieber,
    TurnierSchieber,
    GerechterSchieber,
    SchieberOhneWeisen,
    AlveraSchieber,
    CoiffeurSchieber,
    Coiffeurjass,
    TurnierCoiffeur,
    MisereEinzeln,
    MisereTeam,
    SidiMitMisere,
    SidiOhneMisere,
    SidiTurnier,
    Halma,
    FuenfGewinnt,
    Muehle,
};

// Who asked for the start: the menu, the organiser's choice arriving over the table link (never
// refused), or the competition.
enum class TAusloeser { Menu, Tisch, Wettbewerb };

// The facts of one start.
struct TStartEintrag {
    TStartArt Art;
    const char* Menu;     // component name of the menu entry that is checked
    const char* Handler;  // the entry's handler as the shortcut file and the logs name it
    spielart Modus;
    int Nummer;          // table game number sent by the organiser
    bool MatchBehalten;  // a running best-of match is kept
    bool WettbewerbErlaubt;
};
const std::vector<TStartEintrag>& StartTabelle();
const TStartEintrag* StartEintragZuNummer(int nummer);
const TStartEintrag& StartEintragZu(TStartArt art);

// What a start needs beyond the table: the table link's sends, the window's caption and check
// marks, and the board games' windows.
class TSpielstartDienste : public TOptionenVersand {
  public:
    virtual void ServerWaehltSpiel(int nummer) = 0;
    virtual void SendePlusminusInternet(const std::string& ziel) = 0;
    // The Sidi Barrani bidding time limit ("1" with the seconds, or "0" without a limit) and the
    // Coiffeur rows (one multiplier digit per trump mode), before the clients start the game.
    virtual void SendeSidiZeitLimite(bool an, int sekunden) = 0;
    virtual void SendeCoiffeurDaten(const std::string& text) = 0;
    virtual void SendeSchellenVerbot(int wert) = 0;
    // Organiser: a further rule message of the table (its code and text).
    virtual void SendeRegelText(int meldung, const std::string& text) = 0;
    virtual void SendeNetzSpielNummer(int nummer) = 0;
    // The organiser's seat order of the new game; `gleichErlaubt`: a running best-of series may keep it.
    virtual void SitzordnungFestlegen(bool gleichErlaubt) = 0;
    virtual void SendeSpielGestartet() = 0;
    // The prize-competition offer of the fair Schieber: true when the player takes part.
    virtual bool WettbewerbsAngebot() = 0;
    virtual void FensterTitelSetzen(const std::string& titel) = 0;
    virtual void MenuHaken(const std::string& name) = 0;
    // Posts command 38 (the status strip cleared for the next round) to the main window.
    virtual void NaechsteRundeAnfordern() = 0;
    // Command 45: Start pressed once the start has finished.
    virtual void StartDruecken() = 0;
    virtual void FensterWiederherstellen() = 0;
    // A board game's window takes over; until the board games exist a start only logs it.
    virtual void BrettspielZeigen(const std::string& formName) = 0;
    virtual void TischFensterVerstecken() = 0;
    virtual bool StartKnopfSichtbar() = 0;
    // The tournament Coiffeurjass's scoring options ("Turnier Coiffer Einstellungen"), modally.
    virtual void TurnierCoiffeurEinstellungenZeigen() = 0;
    // The beta testers' notice of the offline Coiffeurjass (`sidi` false) or a Sidi Barrani game:
    // false when the game must not start.
    virtual bool BetaPruefen(bool sidi) = 0;
};

struct TPersSchieber;

class TSpielStart {
  public:
    TSpielStart(TTisch& tisch, TSpielOptionen& optionen, TSitzDaten& sitze, TSpielstartDienste& dienste,
                std::string produktname = "Duzo", std::string version = "1.0.0.1")
        : Tisch(tisch),
          O(optionen),
          Sitze(sitze),
          D(dienste),
          Lader(tisch, optionen, sitze, dienste, produktname),
          FProdukt(std::move(produktname)),
          FVersion(std::move(version)) {}

    // True when the kind was started; false when refused or when the running game goes on.
    bool Starten(TStartArt art, TAusloeser ausloeser = TAusloeser::Menu);
    // A personal Schieber n (0..2, 3 the table's): the Schieber's start under the definition's
    // rules, its name in the caption and "Mein persönlicher Schieber" checked.
    // `definition` runs once the running game has ended (its parameter window may change it).
    bool PersoenlichStarten(int n, const std::function<TPersSchieber()>& definition,
                            TAusloeser ausloeser = TAusloeser::Menu);
    // The organiser's choice (message 16): the start of that number, never refused.
    bool ServerWahl(int nummer);
    // Differenzler, Sticheln and Misère Molotow each for himself: a start by the competition
    // marks the game as a competition round, hides the name box and shows Start.
    void WettbewerbModusSetzen(TAusloeser ausloeser);

    // The program's version, known once the program has read its version information.
    void VersionSetzen(std::string version) { FVersion = std::move(version); }
    std::string FensterTitelText() const;
    void FensterTitelSetzen();

    TTisch& Tisch;
    TSpielOptionen& O;
    TSitzDaten& Sitze;
    TSpielstartDienste& D;
    TOptionenLader Lader;
    bool PersoenlicherSchieberGehakt = false;
    bool NamenBoxSichtbar = false;

  private:
    bool Verweigert(const TStartEintrag& e, TAusloeser a);
    void SpielwahlVerweigern();
    void SpielwahlFestlegen(bool bestOf);
    void Vorbereiten(const TStartEintrag& e, TAusloeser a, bool angebot);
    void CoiffeurDatenSenden(TCoiffeurTyp form);
    void NachIndex(const TStartEintrag& e);
    void RegelnUebernehmen();
    void GewaehltesSpielStarten();
    bool BrettspielStarten(const TStartEintrag& e, TAusloeser a);
    bool Org() const;
    bool Netz() const;
    std::string FProdukt, FVersion;
    const TPersSchieber* FPers = nullptr;
    std::function<TPersSchieber()> FPersLesen;
    std::shared_ptr<TPersSchieber> FPersDefinition;  // (shared: the type is only declared here)
    int FPersIndex = 0;
};

}  // namespace duzo::table
