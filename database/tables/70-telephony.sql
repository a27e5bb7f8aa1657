-- What the telephony server stores and reads.

-- A call on an extension's line, one row per [GUID]. The T columns are the telephony provider's own values.
CREATE TABLE [cti_call] (
    [Id]              ID,
    [GUID]            TEXT UNIQUE,
    [CallDate]        DATE,
    [CallTime]        TIME,
    [CallDateTime]    DATETIME,
    [Ext]             TEXT,
    [LinePhoneNumber] TEXT,
    -- The other party's number: as reported, without its telephone code, and normalised.
    [DialNumber]      TEXT,
    [PhoneNumber]     TEXT,
    [ISDN]            TEXT,
    [Duration]        INTEGER NOT NULL DEFAULT 0,
    [Ring]            INTEGER,
    [TOrigin]         INTEGER,
    [TReason]         INTEGER,
    [TTrunk]          INTEGER,
    [TTreatment]      INTEGER,
    [TCallId]         INTEGER,
    [TRelatedCallId]  INTEGER,
    [TCallPrivilege]  INTEGER,
    [TEventCause]     INTEGER,
    [TAppSpecific]    INTEGER,
    [TFlags]          INTEGER,
    [CallCategoryId]  INTEGER,
    [ProcessingId]    INTEGER,
    [AbonentId]       INTEGER,
    [PhonebookId]     INTEGER,
    [TelCodeId]       INTEGER,
    [Note]            TEXT,
    -- Entered through the customer plug-in.
    [UserCode]        TEXT,
    [UserAreaId]      INTEGER,
    -- The full number, held only while all calls are linked to the phone book anew.
    [TempNumber]      TEXT
);
CREATE INDEX [cti_call_journal] ON [cti_call] ([CallDateTime]);
CREATE INDEX [cti_call_newest_first] ON [cti_call] ([CallDate], [CallTime]);
CREATE INDEX [cti_call_relinking] ON [cti_call] ([PhoneNumber]);
CREATE INDEX [cti_call_relinking_all] ON [cti_call] ([TempNumber]) WHERE [TempNumber] IS NOT NULL;
CREATE INDEX [cti_call_without_subscriber] ON [cti_call] ([Ext], [CallDate]) WHERE [AbonentId] IS NULL;

-- Rewrites the beginning of a number that a client dials; the first match by [SortOrder] wins.
CREATE TABLE [dial_prefix_map] (
    [Id]        ID,
    [Prefix]    TEXT,
    [Replace]   TEXT,
    [SortOrder] INTEGER
);

-- The same for the numbers of callers.
CREATE TABLE [callerid_map] (
    [Id]        ID,
    [Prefix]    TEXT,
    [Replace]   TEXT,
    [SortOrder] INTEGER
);

-- A customer's own column in a list of calls: an SQL expression over [BaseTable], its column name, heading and type ('int' or 'string').
CREATE TABLE [custom_field] (
    [Id]            ID,
    [BaseTable]     TEXT,
    [FullName]      TEXT,
    [DisplayAsName] TEXT,
    [FieldCaption]  TEXT,
    [FieldType]     TEXT
);
