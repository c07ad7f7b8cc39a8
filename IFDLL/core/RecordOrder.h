// The record order of each packed record kind: one three-way comparison that is both the
// sort key of the record store and its equality test (equal exactly when it gives 0).
#pragma once

#include "Tolvexa.h"

// Records that carry an entry number `wNo` (all kinds but the e-mail subject and body).
template <typename T>
concept NumberedRecord = requires(T& record) {
  record.wNo;
};

// Group records: a member count and an array of member numbers.
template <typename T>
concept GroupRecord = requires(T& record) {
  record.wMemberCount;
  record.wMembers;
};

// Negative when a sorts before b, 0 when equal, positive when after. Fields are compared
// in a fixed sequence per kind; numbers unsigned (the time signed), texts by code unit.
// The PC-Fax kinds ignore their index-key and favourite slots.
int CompareRecords(const CAbifMyFaxData& a, const CAbifMyFaxData& b);
int CompareRecords(const CAbifMyFaxGroupData& a, const CAbifMyFaxGroupData& b);
int CompareRecords(const CAbifFaxGroupData& a, const CAbifFaxGroupData& b);
int CompareRecords(const CAbifEMailGroupData& a, const CAbifEMailGroupData& b);
int CompareRecords(const CAbifContactData& a, const CAbifContactData& b);
int CompareRecords(const CAbifServerAddressData& a, const CAbifServerAddressData& b);
int CompareRecords(const CAbifEMailSubjectData& a, const CAbifEMailSubjectData& b);
int CompareRecords(const CAbifEMailBodyData& a, const CAbifEMailBodyData& b);

// Sorts the used member slots ascending (at most as many as the array holds), so that
// groups with the same members in another slot order compare equal.
void SortMembers(CAbifMyFaxGroupData& group);
void SortMembers(CAbifFaxGroupData& group);
void SortMembers(CAbifEMailGroupData& group);
