/*
 * Puts together two-line warnings: the first line fills a field's localised name into a pattern,
 * the second states the rule.
 */
#include "AddressBook/model/InputValidation.h"

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

void ShowIdRangeMessage(int maxId) {
  const std::u16string text = qm::Format(LoadAppString(IDS_INVALID_VALUE), LoadAppString(IDS_ID)) + u"\n" +
                              qm::Format(LoadAppString(IDS_ID_RANGE), 1, maxId);
  // MB_OK carries no icon of its own, so AppMessageBox adds the warning icon.
  AppMessageBox(text, qm::ui::MB_OK);
}

void ShowInvalidCharsMessage(UINT fieldNameId, UINT ruleTextId) {
  const std::u16string text =
      qm::Format(LoadAppString(IDS_INVALID_CHARS), LoadAppString(fieldNameId)) + u"\n" + LoadAppString(ruleTextId);
  AppMessageBox(text, qm::ui::MB_OK);
}
