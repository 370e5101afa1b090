/*
 * Keeps one purpose for each thread, Document until a Scope changes it; nested scopes must end
 * innermost first.
 */
#include "foundation/record/kwrecordpurpose.h"

namespace {
thread_local KwRecordPurpose::Kind purpose = KwRecordPurpose::Document;
}

KwRecordPurpose::Kind KwRecordPurpose::current()
{
    return purpose;
}

KwRecordPurpose::Scope::Scope(Kind kind)
    : m_previous(purpose)
{
    purpose = kind;
}

KwRecordPurpose::Scope::~Scope()
{
    purpose = m_previous;
}
