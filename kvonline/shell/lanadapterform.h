#pragma once
// "LAN Adapter wählen": the network adapter whose address the client and the game program use
// ([LANIP] "AdapterIP" and "Default" of werte.txt, copied into optionen.txt). The choice takes
// effect at the next start.

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kvonline::shell {

class TkvOnlineForm;

class TLANAdapterForm : public QWidget {
  public:
    // The adapters are the PC's own IPv4 addresses, the first one being the default adapter.
    TLANAdapterForm(TkvOnlineForm& form, std::vector<std::string> adapter);
    void OKClick();
    void StandardClick();

    QComboBox* ComboBox1;
    QCheckBox* defaultCB;
    QPushButton* Button3;

  private:
    TkvOnlineForm& F;
    std::vector<std::string> FAdapter;
    // The address shown at opening (empty without adapters).
    std::string AdapterBeimOeffnen;
};

}  // namespace kvonline::shell
