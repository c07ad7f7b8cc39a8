// The document's state that the program changes only through a machine, a file dialog,
// the scan-folder helper or its start-up, opened to the window tests so that they can
// put the document into such a state directly and look at what it keeps privately.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AddressBook/shell/QuillmateDoc.h"

namespace qmtest {

class DocAccess {
 public:
  explicit DocAccess(CQuillmateDoc& doc) : m_doc(doc) {}

  // The records last copied, as Copy fills them.
  CRecordSet& CopyBuffer() { return m_doc.m_copyBuffer; }
  // The connection the views name.
  ConnectionInfo& Connection() { return m_doc.m_connection; }
  // The list's columns in their order.
  std::vector<ColumnId>& VisibleColumns() { return m_doc.m_visibleColumns; }
  // The PC-Fax book is taken as one that was never saved to a file.
  void ForgetPcFaxFile() { m_doc.m_pcFaxPath.clear(); }
  // The folder the file dialogs start in when the book has none.
  const std::u16string& DataFolder() const { return m_doc.m_dataFolder; }
  // The scan-service account as the account store holds it.
  ScanServiceAccount& ScanAccount() { return m_doc.m_scanAccount; }
  // The privileged helper's slot.
  EasySettingSlot& Helper() { return m_doc.m_easySetting; }
  // What Distribute runs on the current snapshot.
  std::function<void(const CAdrData* book)>& Distribution() { return m_doc.m_runDistribution; }

 private:
  CQuillmateDoc& m_doc;
};

}  // namespace qmtest
