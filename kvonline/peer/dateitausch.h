#pragma once
// Files between players with no server in between: the file code (MD5 and size), the folders of
// the exchange under p2p/, the chunks of 8192 bytes ("GPC" asks for one, "PCK" brings it), the
// chunk map, and the filing of a complete file under its sender's folder.
//
// Nothing a peer sends is taken as it comes: a file code must be 32 hex digits and a size, a chunk
// index must lie in the file and the chunk must have its exact size, and a name from a peer
// becomes a single cleaned path component inside the received-files folder; no link is followed
// and no received file keeps an execute bit.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/meininifile.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/netzdienste.h"

namespace kvonline::peer {

constexpr std::int64_t kChunkGroesse = 8192;

// 32 upper-case hexadecimal digits followed by a size above 0 in decimal.
bool IstDateiCode(std::string_view code);
// The size part of a valid code (0 for an invalid one).
std::int64_t CodeGroesse(std::string_view code);
// Chunk n covers n * 8192 .. n * 8192 + 8191; the last index of a file of that size.
std::int64_t LetzterChunk(std::int64_t groesse);
// The types a received file must never be: the Windows list and Linux's scripts, launchers,
// AppImages and Java archives.
bool IstUnsichererDateityp(std::string_view name);
// An unsafe type, or a file with an execute bit.
bool IstUnsichereDatei(const std::string& pfad);
// The last path component of a peer's file name, without control characters; "." and ".." and an
// empty name become "Datei".
std::string SaubererDateiname(std::string_view name);
// The sender's folder name: the name itself when it can stand as one folder, else its letters
// and digits ("A" when none).
std::string SenderOrdnerName(std::string_view sender);

// The order in which one batch of chunk requests goes to the best source b (mean answer time tb)
// and the second c (tc, negative: none): each request costs 200 ms of a budget of 1000 ms.
std::vector<int> QuellenFolge(std::int64_t tb, std::int64_t tc);

// How the exchange's words reach another player.
class TDateiTauschVersand {
  public:
    virtual ~TDateiTauschVersand() = default;
    // A routed packet to the player (the direct link when there is one); true when it went out.
    virtual bool SendeDatenPaketAn(const std::string& empfaenger, const std::string& text) = 0;
    // The players present in the room (linked directly, C players, relay-server lists).
    virtual bool IstDa(const std::string& name) = 0;
    // The exchange does not disturb play: it runs while the own player waits in the room or the
    // own line is fast (mean ping at most 500 ms).
    virtual bool JetztErlaubt() = 0;
    // The players to ask for mirrors: linked, with the exchange switched on.
    virtual std::vector<std::string> TauschPartner() = 0;
    // Asks the user (text 383) whether to download the offered file; `eintrag` is name and size.
    virtual bool DateiAnnehmen(const std::string& sender, const std::string& eintrag,
                               const std::string& info) = 0;
    // Offers wait for the user: the button "?" is shown or hidden later (procedure 64).
    virtual void AngeboteAnzeigen() = 0;
    // A player's exchange: 1 on, 0 off, 2 unknown; and the state a player announced ("P2P", "NM").
    virtual int P2PZustandVon(const std::string& name) = 0;
    virtual void P2PZustandSetzen(const std::string& name, int zustand) = 0;
    // The per-player option "D" of the player with that personal code (accept files); an
    // administrator's block between us and the sender.
    virtual bool DateienVonAnnehmen(const std::string& persCode) = 0;
    virtual bool AdminGesperrt(const std::string& sender) = 0;
    // Received files wait to be offered for opening: the button "DAT" is shown (or hidden).
    virtual void DatKnopfZeigen(bool an) = 0;
    // A refusal of the receiver ("BKD", "KUD", "NFP") as the chat line of that player.
    virtual void AblehnungZeigen(const std::string& sender, const std::string& wort) = 0;
};

// A file's creation, last-access and last-write times as six decimals joined by "&": the low and
// high 32 bits of each time counted in 100 ns from 1601 (the peers' form). Linux keeps no creation
// time that can be set: the last write stands for it.
std::string DateiZeitText(const std::string& pfad);
bool DateiZeitSetzen(const std::string& pfad, const std::string& text);

// The size as the user reads it: "1024Bytes", "1.5KB", "3.0MB".
std::string GroessenText(std::int64_t groesse);

class TDateiTausch {
  public:
    TDateiTausch(TNetzDienste& dienste, TDateiTauschVersand& versand);

    std::string Ordner();  // p2p/ in the data folder
    void VerzeichnisseErzeugen();
    // The file's code (empty for a missing or empty file).
    std::string DateiCode(const std::string& pfad);
    // A copy in snt/ under its code for others to pull; the code, or empty (also for an unsafe
    // file while [Einstellungen] UnsichereDateien is set).
    std::string ZumSendenBereitstellen(const std::string& pfad);

    // "GPC" from a requester, rest "n&code": the answer word ("PCK&...", "FNF&code", "NM&code"),
    // empty when the request is malformed.
    std::string ChunkAnfrage(const std::string& rest);
    // "PCK" from a source, rest "n&MD5&size&data". Returns the stored path once the file is
    // complete, checked and filed; empty otherwise.
    std::string DatenKommenAn(const std::string& sender, const std::string& rest,
                              const std::string& dateiname);
    bool DateiKomplett(const std::string& code);
    // An accepted offer becomes a download job (p2pjobs.txt, section = code); chunks of a code
    // without a job are refused.
    void JobHinzufuegen(const std::string& sender, const std::string& code);
    bool JobDa(const std::string& code);
    // Files a complete data file of the sender under GesendetVon/<sender>/ (a clash gets
    // "name[1].ext"; the same content is kept once). The target, or empty.
    std::string Ablegen(const std::string& sender, const std::string& daten, const std::string& code,
                        const std::string& dateiname);

    // Offers a file to a player ("WDD"); false when it cannot be offered.
    bool AngebotSenden(const std::string& empfaenger, const std::string& pfad, const std::string& info);
    // The next offer not asked yet goes to the user; an accepted one becomes a job and its download
    // starts. False when none waits; `nurPruefen` only looks (an offer of the trusted sender is
    // taken even then).
    bool DownloadDateiListe(bool nurPruefen = false);
    // The jobs of p2pjobs.txt whose player has the exchange on and is here; jobs older than 30
    // days are given up.
    void JobsLaden();
    std::map<std::string, std::string> Jobs;  // code -> the offering player
    // Checks and continues every job: complete data is checked and filed, an oversized one
    // dropped, the rest asked for again (with `neuLaden`, after reloading the jobs).
    void Downloaden(bool neuLaden);
    // No chunk for a minute (or the tick wrapped): the downloads should be taken up again.
    bool DatenPruefen();
    std::uint64_t LetzteDaten = 0;
    // The next stored download to offer for opening (sender and path); false when none is left.
    // `rest` counts the downloads still waiting after it.
    bool NaechsteZumOeffnen(std::string& sender, std::string& pfad, int& rest);
    int ZumOeffnen();
    // Housekeeping: links whose file is gone, links in neu/ older than a day, sender folders
    // holding nothing but links.
    void AlleDateienLinksPruefen();
    void NeueDateienLinksPruefen();
    void PruefeObDateiOrdnerLeer();
    // An offer of this player is taken without question and without block checks.
    std::string VertrauterAbsender;
    bool DatKnopf = true;  // [Einstellungen] DATButton
    // A word of a routed packet from a player: "WDD", "GPC", "PCK", "FNF", "FWAIT", "NM", "PM", "PM1".
    void WortVerarbeiten(const std::string& sender, const std::string& wort, const std::string& rest);
    // Starts or continues the download of a job: requests the next chunks from the fastest sources
    // (the offering player and every mirror); mirrors are asked for when many chunks remain.
    void DateiHolen(const std::string& code);
    // The file's name from the accepted offer, under which it is filed.
    void DateiNameMerken(const std::string& code, const std::string& name) { FNamen[code] = name; }
    void MirrorSuchen(const std::string& code, const std::vector<std::string>& spieler);
    // The source no longer serves the file; a code left without mirrors may be searched again.
    void MirrorLoeschen(const std::string& quelle, const std::string& code);

    // The settings of p2p/Einstellungen/p2pIni.txt.
    void EinstellungenLaden();
    void EinstellungenSpeichern();

    bool Aktiv = true;
    int MaxChannels = 16;
    // Per code: the next chunk to ask for, the players known to hold the file.
    std::map<std::string, std::int64_t> NaechsterChunk;
    std::map<std::string, std::vector<std::string>> Mirrors;
    // Per source: its mean answer time, and the requests not yet answered (code, chunk -> tick).
    struct TQuelle {
        std::int64_t Mittel = 0;
        std::map<std::pair<std::string, std::int64_t>, std::uint64_t> Offen;
    };
    std::map<std::string, TQuelle> Quellen;
    // The files filed in this run.
    std::vector<std::string> Abgelegt;

  private:
    std::string DatenPfad(const std::string& code) { return Ordner() + "dat/" + code + ".dat"; }
    std::string KartenPfad(const std::string& code) { return Ordner() + "dat/R" + code + ".dat"; }
    // The chunk map of a code as the file holds it ("1" received, "0" missing), kept in memory while
    // the file keeps its size: a chunk changes one byte of it on disk and in memory.
    struct TKarte {
        std::string Bytes;
        std::int64_t Erhalten = 0;  // the "1" bytes
    };
    TKarte& Karte(const std::string& code);
    bool KarteSetzen(const std::string& code, std::int64_t n);
    void KarteVergessen(const std::string& code);
    std::map<std::string, TKarte> FKarten;
    void Log(const std::string& text);
    std::string JobSpieler(const std::string& code);
    void JobLoeschen(const std::string& code);
    bool ChunkAnfordern(const std::string& quelle, const std::string& code, std::int64_t n);
    void AnfragenVerfallen();
    void AngebotEmpfangen(const std::string& sender, const std::string& rest);
    void AntwortAuswerten(const std::string& quelle, const std::string& code, std::int64_t n);
    void Verlinken(const std::string& sender, const std::string& ziel);
    std::string Fertigstellen(const std::string& code, const std::string& dateiname);
    static int ZumOeffnenIn(common::TMeinIniFile& ini);
    TNetzDienste& D;
    TDateiTauschVersand& V;
    std::map<std::string, std::string> FNamen;
};

}  // namespace kvonline::peer
