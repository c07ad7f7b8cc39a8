/*
 * Keeps the entry number limits of the record kinds and finds a row by comparing the whole kind
 * value; the fax, e-mail and contact rows share one upper limit.
 */
#include "AddressBook/model/AdrIdRange.h"

#include "AddressBook/model/AdrDefs.h"

const std::array<AdrIdRange, 8> g_AdrIdRange = {{
    {ADRKIND_AIOFAX, 1, ADR_MAX_AIOCONTACT},
    {ADRKIND_AIOEMAIL, 1, ADR_MAX_AIOCONTACT},
    {ADRKIND_AIOCONTACT, 1, ADR_MAX_AIOCONTACT},
    {ADRKIND_AIOSERVER, 1, ADR_MAX_AIOSERVER},
    {ADRKIND_PCFAX, 1, ADR_MAX_PCFAX},
    {ADRKIND_AIOFAXGROUP, 1, ADR_MAX_AIOFAXGROUP},
    {ADRKIND_AIOEMAILGROUP, 1, ADR_MAX_AIOEMAILGROUP},
    {ADRKIND_PCFAXGROUP, 1, ADR_MAX_PCFAXGROUP},
}};

const AdrIdRange* FindAdrIdRange(WORD kind) {
  for (const auto& row : g_AdrIdRange) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}
