#pragma once

// What the record texts written on this thread are for. A graphic's record text goes into
// the documents the user saves (which give back what they were given) and into the
// graphics store and the cloud (which keep a graphic's record near a megabyte: a
// picture's pixels are reduced there). A writer for the store says so for as long as it
// writes; every other record text is a document's.
class KwRecordPurpose
{
public:
    enum Kind { Document, Store };

    static Kind current();

    // Sets the purpose for its lifetime on the thread that makes it, then puts back the
    // one before.
    class Scope
    {
    public:
        explicit Scope(Kind kind);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Kind m_previous;
    };
};
