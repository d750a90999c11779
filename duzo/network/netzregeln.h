#pragma once
// The organiser's rules at a networked table, the seats' Weis choices and the Sidi Barrani
// bidding with the organiser as referee: the messages, what a receiver takes, and what it refuses
// (a rule from a client, a key the message does not carry, a Weis or a bid for another seat,
// game round or a second time).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;

enum TNetzRegelMeldung : std::uint8_t {
    MeldungGuggiReihenfolge = 69,
    MeldungPersSchieber = 82,
    MeldungCoiffeurDaten = 83,
    // A seat's Sidi Barrani bid to the organiser, and the organiser's evaluated bid to all.
    MeldungSidiGebot = 145,
    MeldungSidiGebotVerteilt = 146,
    // The bidding windows and the count of confirmed bids.
    MeldungSidiNeuBereit = 138,
    MeldungSidiNeuGeben = 139,
    MeldungSidiFensterOffen = 147,
    MeldungSidiBietenStart = 148,
    MeldungSidiKontrakt = 149,
    MeldungSidiGebotNr = 150,
    MeldungSidiGebotErhalten = 151,
    MeldungSidiAusspieler = 152,
    MeldungSidiTrumpf = 153,
    MeldungSidiDoppler = 154,
    MeldungSidiNeuVerteilt = 157,
    MeldungSidiZeitLimite = 165,
    MeldungPlusminusZiel = 166,
};

// A Sidi Barrani bid as the link carries it (positions are this program's table positions).
struct TNetzSidiGebot {
    int Position = 0;
    int Runde = 0;
    // The bidding's bid number the bid answers.
    int Nr = -1;
    int Punkte = 0;
    int Trumpf = 9;
    bool Misere = false;
    // A Slalom bid's first direction (6 from the top, 7 from the bottom).
    int Richtung = 0;
};

// The final contract of a bidding as a client receives it: the contract (149), its declarer (152),
// the trump of the round (153, a Slalom's first direction) and the doubler (154, 0 none).
struct TNetzSidiKontrakt {
    int Runde = -1;
    int Declarer = 0;
    int Punkte = 0;
    int Trumpf = 9;
    int RundenTrumpf = -1;
    bool Misere = false;
    bool Gedoppelt = false;
    int Doppler = 0;
};

// A seat's Weis of a round as the words "WSH" (height) and "WMA" (points) carry it.
struct TNetzWeisWert {
    int Wert = 0;
    int Runde = -1;
};

class TNetzRegelnUmgebung {
  public:
    virtual ~TNetzRegelnUmgebung() = default;
    virtual int Runde() = 0;
    // A rule the organiser sent, for the settings file.
    virtual void RegelSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                const std::string& wert) = 0;
    // One pair of the organiser's personal Schieber definition.
    virtual void PersSchieberPaar(const std::string& schluessel, const std::string& wert) = 0;
    // The Sidi Barrani bidding time limit from a line; false when the game refuses it.
    virtual bool SidiZeitLimiteSetzen(int absender, int organisator, int sekunden) = 0;
    // A seat's announced Weis points ("WMA").
    virtual void WeisMachtEmpfangen(int position, int punkte, int runde) = 0;
    // The round of the last deal this program has (sent or received; -1 none).
    virtual int DealRunde() = 0;
    // A remote position's Weis cards came ("MWK", "WKA"): the Weis of the round is found again.
    virtual void WeisKartenEmpfangen(int position) = 0;
    // A seat doubled the Sidi Barrani contract in the first trick; false when the game refuses it.
    virtual bool SidiDoppelnEmpfangen(int position) = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerLoggen(const std::string& text) = 0;
};

class TNetzRegeln {
  public:
    TNetzRegeln(TTcp& tcp, TNetzRegelnUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // True when the message was one of these (taken or refused).
    bool MeldungVerarbeiten(const NEWmeldtype& m);

    // ---- the organiser's rules
    // Organiser: a rule message to all (69, 82 as key "=" value, 83, 165, 166).
    void SendeRegel(int meldung, const std::string& text);

    // ---- Weis
    // "MWK": the own seat's marked cards as suit and rank digit pairs.
    void SendeWeisKartenWahl(const std::string& paare);
    void SendeWeisMacht(int runde, int position, int punkte);
    TNetzWeisWert WeisHoehe(int position) const;
    TNetzWeisWert WeisMacht(int position) const;
    // The cards (suit * 10 + rank) a seat marked for its Weis ("MWK", "WKA"), as last received.
    const std::vector<int>& WeisKarten(int position) const;
    // The cards a remote position marked for its Weis in the round; false when it marked none
    // for that round.
    bool WeisMarken(int runde, int position, std::vector<int>& karten) const;

    // ---- Sidi Barrani
    // A bid of a seat this program decides: a client sends it to the organiser, the organiser,
    // having evaluated it, to all.
    void SendeSidiGebot(const TNetzSidiGebot& g);
    // The bid that answers bid number nr of the round for the position: on the organiser the one
    // its seat sent, on a client the one the organiser distributed. Taken once.
    std::optional<TNetzSidiGebot> SidiGebot(int runde, int nr, int position);
    // A double in the first trick ("SX2" + round + "&" + seat + "&") from the doubler's line.
    void SendeSidiDoppeln(int runde, int position);

    // The bidding phase of the round opened on this program (147); the organiser opens the
    // bidding (148) once all four have.
    void SendeSidiFensterOffen(int runde);
    // The bidding of the round runs: on the organiser all four windows are open, a client had 148.
    bool SidiBietenOffen(int runde) const;
    // The bids of the round every client confirmed (the organiser's count, 150 on a client); -1
    // while the bidding of the round has not started.
    int SidiGebotNr(int runde) const;
    // Organiser: the contract stands; 149 with it, 154 with the doubler (position, 0 none) and
    // 152 with the declarer to all.
    void SendeSidiKontrakt(const TNetzSidiGebot& kontrakt, bool gedoppelt, int doppler);
    // Organiser: the trump of the round once the contract and a Slalom's direction are known (153).
    void SendeSidiRundenTrumpf(int runde, int trumpf);
    // Client: the round's contract once 149, 152 and 153 came. Taken once.
    std::optional<TNetzSidiKontrakt> SidiKontrakt(int runde);
    // Organiser: nobody bid; 157 to all, and the redeal is shown once every seat is ready (138).
    void SidiNeuGebenStarten(int runde);
    // The redeal of the round is to be shown (the organiser's check, 139 on a client). Taken once.
    bool SidiNeuGebenAnzeigen(int runde);

    // Messages refused (logged on the info channel).
    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    bool VomOrganisator(const NEWmeldtype& m);
    void RegelEmpfangen(const NEWmeldtype& m);
    void WeisWortEmpfangen(const NEWmeldtype& m);
    void SidiGebotEmpfangen(const NEWmeldtype& m);
    void SidiDoppelnEmpfangen(const NEWmeldtype& m);
    void SidiAblaufEmpfangen(const NEWmeldtype& m);
    void SidiFensterPruefen();
    void SidiGebotBestaetigen(int sitz);
    void SidiNeuGebenPruefen();
    // The round a parity digit names: the one this program plays or the next; -1 for no parity.
    int SidiRunde(char paritaet) const;
    // The position of the sender's own seat; 0 when it has none. of the sender's own seat; 0 when it has
    // none.
    int SenderPosition(const NEWmeldtype& m) const;

    TTcp& T;
    TNetzRegelnUmgebung& U;
    std::array<TNetzWeisWert, 5> FWeisHoehen{}, FWeisMachten{};
    std::array<int, 5> FWeisKartenRunde{-1, -1, -1, -1, -1};
    std::array<std::vector<int>, 5> FWeisKarten{};
    // The round the cards of FWeisKarten were marked in.
    std::array<int, 5> FWeisWahlRunde{-1, -1, -1, -1, -1};
    // Bids by their bid number (mod 64) waiting to be taken.
    std::array<std::optional<TNetzSidiGebot>, 64> FSidiGebote{};
    // The round and bid number of the last bid taken.
    std::pair<int, int> FSidiGenommen{-1, -1};
    // The round each position's bidding window opened in.
    std::array<int, 5> FSidiFensterRunde{-1, -1, -1, -1, -1};
    // The round whose bidding runs and the bids of it every client confirmed.
    int FSidiBietRunde = -1;
    int FSidiGebotNr = -1;
    // Organiser: the distributed bid (its number) waits for the confirmations of the link seats
    // marked here; -1 none.
    int FSidiWartetNr = -1;
    std::array<bool, 5> FSidiBestaetigt{};
    // The redeal handshake: the round, the link seats ready, shown.
    int FSidiNeuRunde = -1;
    std::array<bool, 5> FSidiNeuBereit{};
    int FSidiNeuAnzeigen = -1;
    // Client: the contract of each round parity as it comes.
    std::array<TNetzSidiKontrakt, 2> FSidiKontrakt{};
    std::array<bool, 2> FSidiKontraktDa{}, FSidiDeclarerDa{}, FSidiKontraktGenommen{};
};

}  // namespace duzo::network
