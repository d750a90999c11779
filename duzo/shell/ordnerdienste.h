#pragma once
// File and folder services of the game program: folders compared by a normal form, a folder
// renamed, file times set from local date-times, the online client's connection protocol kept
// for the problem report, the move of a data folder kept beside the program into the user's
// application-data folder, and the beta testers' notice before an offline Coiffeur or Sidi
// Barrani game. No symbolic link is followed, and what is written stays inside its folder.

#include <functional>
#include <string>

#include "common/datumzeit.h"
#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

// The path with "\" as "/", one trailing separator removed and in lower case: the form two
// folders are compared in. Never opened: the file system tells the cases apart.
std::string PfadNormieren(const std::string& pfad);

// Renames a folder; false when the source is missing or a link, or the target exists.
bool OrdnerUmbenennen(const std::string& von, const std::string& nach);

// Sets the times of the file that are above 0 (local date-times): last access and last write. The
// file system keeps no creation time that a program may set, so that one is left as it is. False
// when the file is missing or a link, no settable time was given, or it cannot be opened.
bool LokaleDateiZeitenSetzen(const std::string& datei, common::TDateTime zugriff, common::TDateTime schreiben,
                             common::TDateTime erstellt);

// vproto.txt of the data folder (ends with "/") replaced by the text as its one line. Throws when
// it cannot be written.
void SpeichereVProto(const std::string& daten, const std::string& text);

// The data folder kept beside the program (kvOnline/werte.txt in the program folder) moved into
// the application-data folder as its Zavudorude/ folder: copied, renamed, and werte.txt taken
// along. Both folders end with "/". A move that fails leaves the program folder the data folder.
// The boxes tell the user the steps and the outcome; failures are logged as "Migration 2010".
// True when the data folder was moved.
bool DatenordnerVerschieben(const std::string& programmOrdner, const std::string& appDataOrdner,
                            duzo::TMeldungsBoxen& boxen, TFehlerSenke& log);

// The beta testers' notice of an offline Coiffeur (`sidi` false) or Sidi Barrani game: where a
// newer beta build is out than this one, outside a networked table, the user is asked to update
// (`updaten` runs on Yes) and the game does not start. True when it may start.
bool BetaPruefen(bool sidi, bool netzSpiel, int buildNummer, int betaMaxBuild, duzo::TMeldungsBoxen& boxen,
                 const std::function<void()>& updaten);

}  // namespace duzo::shell
