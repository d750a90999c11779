/*
 * Writes caught exceptions to a size-limited text log and later reports its content. A handler
 * calls ExceptionProtokollieren, which takes the text from LaufendeAusnahme, has AusnahmeSatz
 * format it with the data of the Kontext callback, appends the record and lets
 * DateiGroesseBegrenzen move an oversized log aside. StilleExceptionsSenden reads that log and its
 * counterpart from the game, deletes them and hands new text to its callback. The date and MD5 of
 * the last report, kept in the ini file under a section for each log, decide whether a report goes
 * out.
 */
#include "kvonline/shell/ausnahmelog.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <typeinfo>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "kvonline/shell/protokoll.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

std::string AusnahmeSatz(int zaehler, const TAusnahmeKontext& k, const std::string& wo,
                         const std::string& ausnahme) {
    const std::string nl = "\r\n";
    // A 700-byte text keeps its first 599 bytes, so one exception cannot fill the log.
    std::string t = ausnahme.substr(0, kAusnahmeTextGrenze);
    return "BEGIN" + nl + "A=" + std::to_string(zaehler) + nl + "I/O=" + std::to_string(k.IoErgebnis) + nl +
           "KVON Name " + k.EigenerName + nl + "Datum : " + k.Datum + nl + "Wo : " + GeheimesMaskiert(wo) +
           nl + "Windows Reihe und Version " + std::to_string(k.WindowsReihe) + ", " + k.WindowsVersion + nl +
           "kvOnline Version     : " + k.ProgrammVersion + nl + "Tavolina!! Version : " + k.DuzoVersion + nl +
           "WinShutdown = " + std::to_string(k.WindowsShutdownZaehler) + "-" +
           std::to_string(k.SchliessenSchritt) + nl + "Start = " + std::to_string(k.StartTick) + nl +
           "Jetzt = " + std::to_string(k.Jetzt) + nl + "IOResult=" + std::to_string(k.IoErgebnis) + nl +
           "Status = " + k.Status + nl + k.Speicher + nl + GeheimesMaskiert(t) + nl + "END" + nl + nl;
}

bool LaufendeAusnahme(std::string& text) {
    const std::exception_ptr p = std::current_exception();
    if (!p) return false;
    try {
        // Rethrowing is the way to look into an exception_ptr; the nested handlers catch it again
        // here, and typeid on the reference yields the thrown class, not std::exception.
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        text = std::string("Exception ") + typeid(e).name() + ": " + e.what();
    } catch (...) {
        text = "Exception unbekannter Art";
    }
    return true;
}

void DateiGroesseBegrenzen(const std::string& datei, std::uintmax_t maxBytes) {
    std::error_code ec;
    // A file of exactly maxBytes stays. A missing file or a failed size query also ends here,
    // before anything is moved.
    if (!fs::exists(datei, ec) || fs::file_size(datei, ec) <= maxBytes || ec) return;
    fs::copy_file(datei, datei + "_", fs::copy_options::overwrite_existing, ec);
    fs::remove(datei, ec);
}

void TAusnahmeLog::ExceptionProtokollieren(const std::string& wo) {
    ++ExceptionZaehler;
    // The counter goes on past the limit, so the 20th exception is counted but no longer written.
    if (ExceptionZaehler > kAusnahmenProSitzung) return;
    try {
        std::string text;
        if (!LaufendeAusnahme(text)) return;
        const std::string datei = (DatenOrdner ? DatenOrdner() : std::string()) + "errors_kvo.txt";
        {
            // The inner block closes the stream before the size check, since Windows does not
            // normally let an open file be removed.
            std::ofstream aus(datei, std::ios::app | std::ios::binary);
            aus << common::Utf8ZuAnsi(
                AusnahmeSatz(ExceptionZaehler, Kontext ? Kontext() : TAusnahmeKontext{}, wo, text));
        }
        DateiGroesseBegrenzen(datei, kAusnahmeLogGrenze);
    } catch (...) {
    }
}

void TAusnahmeLog::StilleExceptionsSenden(common::TMeinIniFile& werte, common::TDateTime jetzt,
                                          const std::string& duzoOrdner,
                                          const std::function<void(const std::string&)>& senden) {
    if (!SendenFaellig) return;
    // Cleared before any work, so a failure further down does not lead to a second attempt in this
    // session.
    SendenFaellig = false;
    struct TDatei {
        const char* name;
        const char* sektion;
        const char* titel;
    };
    const std::string ordner = DatenOrdner ? DatenOrdner() : std::string();
    for (const TDatei& d : {TDatei{"errors_kvo.txt", "kvOnlineExceptions", "kvOnline Stille Exceptions"},
                            TDatei{"errors_kva.txt", "DuzoExceptions", "Duzo Stille Exceptions"}}) {
        try {
            const std::string datei = ordner + d.name;
            std::error_code ec;
            if (!fs::exists(datei, ec)) continue;
            const double letzte = werte.ReadInteger(d.sektion, "FeedBack", 0);
            // 0 means never reported, and a date in the future means the clock was set back; both
            // count as due. WriteInteger stores whole days: a report at 45000.9 is kept as 45000,
            // so the next is due from 45007.0, after 6.1 days.
            if (!(letzte == 0 || letzte > jetzt || jetzt - letzte >= 7)) continue;
            std::string inhalt;
            bool gelesen = false;
            {
                std::ifstream ein(datei, std::ios::binary);
                inhalt.assign(std::istreambuf_iterator<char>(ein), {});
                // A length that differs from the size on disk means a failed or partial read, and
                // such text is not reported.
                gelesen = inhalt.size() == fs::file_size(datei, ec) && !ec;
            }
            fs::remove(datei, ec);
            inhalt = std::string(common::Getrimmt(inhalt));
            if (inhalt.empty()) gelesen = false;
            if (gelesen) {
                const std::string md5 = common::MD5VonText(inhalt);
                // Text equal to the last report is dropped without renewing the stored date, so
                // different text need not wait another week.
                if (md5 != werte.ReadString(d.sektion, "FeedBack5", "")) {
                    if (senden) senden("\n" + std::string(d.titel) + "\n" + common::AnsiZuUtf8(inhalt));
                    werte.WriteInteger(d.sektion, "FeedBack", static_cast<int>(std::floor(jetzt)));
                    werte.WriteString(d.sektion, "FeedBack5", md5);
                }
            }
            fs::remove(datei, ec);
            if (std::string(d.name) == "errors_kva.txt" && !duzoOrdner.empty())
                fs::remove(duzoOrdner + d.name, ec);
        } catch (...) {
            // An exception with the first log also skips the second one.
            break;
        }
    }
}

}  // namespace kvonline::shell
