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
#include <optional>
#include <string>
#include <string_view>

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

class TDateiTausch {
  public:
    explicit TDateiTausch(TNetzDienste& dienste);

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

    bool Aktiv = true;

  private:
    std::string DatenPfad(const std::string& code) { return Ordner() + "dat/" + code + ".dat"; }
    std::string KartenPfad(const std::string& code) { return Ordner() + "dat/R" + code + ".dat"; }
    void Log(const std::string& text);
    TNetzDienste& D;
};

}  // namespace kvonline::peer
