-- The phone book: the people and companies at the other end of a call.

-- A company that contacts work for.
CREATE TABLE [company] (
    [Id]          ID,
    [Name]        TEXT,
    [Country]     TEXT,
    [City]        TEXT,
    [Address]     TEXT,
    [Email]       TEXT,
    [Web]         TEXT,
    [Note]        TEXT,
    [OperationId] INTEGER
);

-- A category; a contact has at most one.
CREATE TABLE [phonebook_category] (
    [Id]          ID,
    [Name]        TEXT,
    [Note]        TEXT,
    [OperationId] INTEGER
);

-- A list; a contact can be on many.
CREATE TABLE [phonebook_list] (
    [Id]          ID,
    [Name]        TEXT,
    [Note]        TEXT,
    [OperationId] INTEGER
);

-- A contact. One with a [UserId] is that user's own.
CREATE TABLE [phonebook] (
    [Id]          ID,
    [CompanyId]   INTEGER,
    [CategoryId]  INTEGER,
    [UserId]      INTEGER,
    [Name]        TEXT,
    [Department]  TEXT,
    [JobTitle]    TEXT,
    [Email]       TEXT,
    [Address]     TEXT,
    [Ext]         TEXT,
    [RoomNo]      TEXT,
    [Note]        TEXT,
    [OperationId] INTEGER
);

-- A contact's place on a list.
CREATE TABLE [phonebook_list_rel] (
    [Id]          ID,
    [PhonebookId] INTEGER,
    [ListId]      INTEGER,
    [OperationId] INTEGER
);
CREATE INDEX [phonebook_list_rel_by_contact] ON [phonebook_list_rel] ([PhonebookId], [ListId]);

-- A contact's number. [FullNumber] is what a normalised dialled number is compared with.
CREATE TABLE [phonebook_phone] (
    [Id]           ID,
    [PhonebookId]  INTEGER,
    [PhoneTypeId]  INTEGER,
    [Country_code] TEXT,
    [City_code]    TEXT,
    [Region_code]  TEXT,
    [Phone]        TEXT,
    [Note]         TEXT,
    [OperationId]  INTEGER,
    [FullNumber]   TEXT GENERATED ALWAYS AS (replace(replace(
        COALESCE([Country_code], '') || COALESCE([City_code], '') || COALESCE([Region_code], '') || COALESCE([Phone], ''),
        '-', ''), ' ', '')) STORED
);
CREATE INDEX [phonebook_phone_by_number] ON [phonebook_phone] ([FullNumber]);
CREATE INDEX [phonebook_phone_by_contact] ON [phonebook_phone] ([PhonebookId]);
