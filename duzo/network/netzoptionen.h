#pragma once
// The organiser's further rule switches of a game (the Schellenjass's first trick, the tournament
// Coiffeur, the Coiffeur's time limit, the Misère Molotow's Weis, the Differenzler's trump mode,
// the Guggitaler and Sticheln rules, the Handjass, Sidi Barrani and Weis choice rules), the
// best-of stand of a Schieber match and a seat's abort of the game. A client takes a rule only
// from the organiser's line; the organiser never takes one.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;

enum TNetzOptionMeldung : std::uint8_t {
    MeldungSchellenOption = 70,
    MeldungTurnierCoiffeur = 86,
    MeldungBestOfStand = 87,
    MeldungSpielAbgebrochen = 158,
    MeldungCoiffZeitLimite = 167,
    MeldungMoloWeisen = 176,
    MeldungDiffModus = 177,
    MeldungRegelOptionen = 182,
};

// A Schieber best-of match as message 87 carries it; wins by table position.
struct TBestOfStand {
    int SpieleProMatch = 1;
    std::array<int, 5> Siege{};
    bool MatchZuEnde = false;
};

class TNetzOptionenUmgebung {
  public:
    virtual ~TNetzOptionenUmgebung() = default;
    virtual void SchellenOption(bool verbot) = 0;
    virtual void TurnierCoiffeurOptionen(bool allesEinfach, bool matchBonus, bool runden) = 0;
    virtual void CoiffZeitLimite(int sekunden) = 0;
    virtual void MoloWeisen(bool erlaubt) = 0;
    virtual void DiffModus(int modus) = 0;
    // The Guggitaler lead rule; the two Sticheln rules only when the message carries them.
    virtual void RegelOptionen(bool guggiAusspiel, bool mitSticheln, bool sticheln0, bool stichelnX) = 0;
    virtual void HandjassOptionen(bool immer, bool mussStich) = 0;
    virtual void SidiOptionen(bool schlussregel, bool bonusSchlussregel) = 0;
    virtual void WeisRegeln(bool ab, bool aus) = 0;
    virtual void BestOfStand(const TBestOfStand& stand) = 0;
    // A seat ended the game for the table.
    virtual void SpielAbgebrochen(const std::string& name) = 0;
    virtual std::string PositionsName(int position) = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
};

class TNetzOptionen {
  public:
    TNetzOptionen(TTcp& tcp, TNetzOptionenUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // True when the message was one of these (taken or refused).
    bool MeldungVerarbeiten(const NEWmeldtype& m);

    // Organiser: a rule to all (70, 86, 167, 176, 177, 182, and the words "HII", "SID", "KWW" of
    // message 185 as their whole text); false when the code is none of these.
    bool SendeOption(int meldung, const std::string& text);
    // Organiser: the best-of stand (wins by table position).
    void SendeBestOfStand(const TBestOfStand& stand);
    // The own seat ends the game for the table.
    void SendeSpielAbgebrochen();

    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    bool VomOrganisator(const NEWmeldtype& m);
    void RegelEmpfangen(const NEWmeldtype& m);
    void WortEmpfangen(const NEWmeldtype& m, const std::string& wort, const std::string& daten);
    void BestOfEmpfangen(const NEWmeldtype& m);

    TTcp& T;
    TNetzOptionenUmgebung& U;
};

}  // namespace duzo::network
