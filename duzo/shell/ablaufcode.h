#pragma once
// The game-code log of a networked table: everything needed to play a game again from its start
// (rules, seating, deals, trumps, Coiffeur choices, cards, scores), kept by the organiser as a
// list of name=value items and appended line by line to spiele/<date-time>ablc.dat. A resumed game
// replays its logged decisions from the list. The list and the files are input from peers and
// disk: every value is checked before it indexes anything, and the game code must be safe in a
// file name before it names one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/engine/umgebung/tischlink.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

// What the log needs of the table and the program object, with the table link (a networked
// table is up: IstNetzSpiel; this program organises it: IstServer).
class TAblaufcodeUmgebung : public duzo::TNetzLage,
                            public duzo::TBefehlsPost,
                            public duzo::TInfoPuffer,
                            public duzo::TTischStatusDienst {
  public:
    virtual int Runde() = 0;
    // The live game record.
    virtual const TSpielSituation& Spiel() = 0;
    // Seat 1 plays this hand slot at once: the chosen card, state SpielerIn1Gibt (caller 14,
    // hook on) and the main timer restarted at 30 ms.
    virtual void Sitz1KarteSpielen(int slot) = 0;
    // The slot if it is legal for the seat to move, else a random legal card.
    virtual int GueltigeKarteWaehlen(const TSpielSituation& situation, int slot) = 0;
    // The 3x3 choice of a group 1..3 of tricks for the round parity.
    virtual void DreiMalDreiSetzen(int gruppe, int paritaet, int wahl) = 0;
    // The Guschti choices ("F" and "A", each 4 or 5) for the round parity.
    virtual void GuschtiSetzen(int paritaet, int fWahl, int aWahl) = 0;
    // The round's Coiffeur mode and its row value; zeilenwert < 0 leaves the row value.
    virtual void CoiffeurWahlSetzen(int modus, int zeilenwert) = 0;
    // The row multiplier of a Coiffeur mode 0..18.
    virtual int CoiffeurMultiplikator(int modus) = 0;
};

// A game code that may name files: digits, letters and "-" only, not empty.
bool SpielCodeSicher(const std::string& code);

class TAblaufcode {
  public:
    // `datenVerzeichnis` ends with "/"; the folder spiele/ below it exists.
    TAblaufcode(std::string datenVerzeichnis, TAblaufcodeUmgebung& umgebung, TInfoKanal& infoKanal,
                TFehlerSenke& log);

    // The running game's code: date "-" time "-" table identifier.
    std::string SpielCode;
    // Offset 0..3 between the table's seat numbers and this program's.
    int SitzVersatz = 0;
    // The last point of the round for which the replay of seat 1's card was requested.
    std::string ZugLogMarke;

    int SitzGespiegelt(int sitz) const;       // 1..4
    int SitzGespiegeltIndex(int sitz) const;  // 0..3

    // The list: lines name=value in the order recorded.
    const std::vector<std::string>& AblaufcodeListe() const { return FListe; }
    // Replaces the list (a loaded file, or the organiser's list received by a client).
    void ListeErsetzen(std::vector<std::string> zeilen) { FListe = std::move(zeilen); }
    // The value of the first line of that name (compared without case); empty when absent.
    std::string Wert(const std::string& name) const;
    // The list's first KVCODE is the running game's code.
    bool GehoertZumSpiel() const;
    // The running game's logged value of an item; none when absent, empty or of another game.
    std::optional<std::string> AblaufcodeWert(const std::string& name) const;
    // spiele/<first 15 characters of the code>ablc.dat; empty for a code that cannot name a file.
    std::string DateiName() const;

    void AblaufcodeLoeschen();
    void AblaufcodeSchreiben(const std::string& name, const TSpielSituation& situation, int runde,
                             const std::string& text, int n);
    void AblaufcodeZeileMerken(const std::string& eintrag);
    void AblaufcodeEintragen(const std::string& text);
    void SpeichereAblaufzeile(const std::string& zeile);

    bool AblaufcodeLesen(const std::string& name, std::string& wert, const std::string& rundenText = "");
    void KarteAusAblaufcode(const TSpielSituation& situation, int& slot);
    void AblaufcodeStichPruefen(const TSpielSituation& situation);
    void KarteAusAblaufcodeSpielen(std::int64_t argument);
    void KarteAusAblaufcodeAnfordern(std::int64_t argument);
    bool DreiMalDreiAusAblaufcode(const TSpielSituation& situation);
    bool GuschtiAusAblaufcode();
    bool CoiffeurTrumpfAusAblaufcode(int sitz);
    int DiffTrumpfDerRunde();
    std::string KartenverteilungAusAblaufcode(int runde);
    void TurnierspielDateienLoeschen();

  private:
    // The hand slot of a logged card code at this point of the round; 0 when none.
    int LogKarteSlot(const TSpielSituation& situation);
    void Ungueltig(const std::string& schluessel, const std::string& wert);

    std::string FDatenVerzeichnis;
    TAblaufcodeUmgebung& FUmgebung;
    TInfoKanal& FInfoKanal;
    TFehlerSenke& FLog;
    std::vector<std::string> FListe;
};

}  // namespace duzo::shell
