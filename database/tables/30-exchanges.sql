-- Exchanges, their outside lines and the rules that correct what they report.

-- An exchange. Vendor, model and version name its record template; the rest decides which calls are stored.
CREATE TABLE [device] (
    [Id]               ID,
    [DeviceTypeId]     INTEGER DEFAULT 1,
    [Name]             TEXT,
    [DeviceVendorName] TEXT,
    [DeviceModelName]  TEXT,
    [DeviceVersion]    TEXT,
    [DateFormat]       TEXT,
    [MinDialLength]    INTEGER DEFAULT 0,
    [MinDuration]      INTEGER DEFAULT 0,
    [MinCost]          MONEY DEFAULT 0.0,
    [SaveIncoming]     FLAG DEFAULT 1,
    [SaveOutgoing]     FLAG DEFAULT 1,
    [SaveInternal]     FLAG DEFAULT 1,
    [SaveToDb]         FLAG DEFAULT 1,
    [SaveToLog]        FLAG DEFAULT 1,
    -- The exchange prints the time at which a call ended.
    [CallEndTime]      FLAG DEFAULT 0,
    [LogDir]           TEXT DEFAULT '#APP#logs/#PBX_NAME#',
    [CheckUniqueCDR]   FLAG DEFAULT 1,
    -- Minutes of silence after which the link is reopened; 0 is never.
    [NoDataTimeout]    INTEGER DEFAULT 0
);

-- A group of an exchange's outside lines.
CREATE TABLE [trunk_group] (
    [Id]       ID,
    [DeviceId] INTEGER NOT NULL,
    [Name]     TEXT,
    [Note]     TEXT
);

-- An outside line, named as the exchange prints it. Without an operator the default one carries its calls.
CREATE TABLE [trunk] (
    [Id]              ID,
    [TrunkGroupId]    INTEGER,
    [OperatorId]      INTEGER,
    [Name]            TEXT,
    [LinePhoneNumber] TEXT,
    [Note]            TEXT,
    [OperationId]     INTEGER
);

-- A company that rents a part of an exchange.
CREATE TABLE [tenant] (
    [Id]   ID,
    [Code] TEXT,
    [Name] TEXT,
    [Note] TEXT
);

-- A replacement rule: a call that meets every Source_ condition gets the Destination_ values. Rules run by [Position].
CREATE TABLE [replace_map] (
    [Id]                          ID,
    [Code]                        TEXT,
    [Position]                    INTEGER,
    [Source_Prefix]               TEXT,
    [Source_Trunk]                TEXT,
    [Source_OperatorId]           INTEGER,
    [Source_LinePhoneNumber]      TEXT,
    [Source_Ext]                  TEXT,
    [Source_AcctCode]             TEXT,
    [Source_DeviceId]             INTEGER,
    [Source_TenantId]             INTEGER,
    [Source_CallType]             INTEGER,
    [Source_CallDirection]        INTEGER,
    [Source_CallCategory]         INTEGER,
    [Destination_Prefix]          TEXT,
    [Destination_Trunk]           TEXT,
    [Destination_OperatorId]      INTEGER,
    [Destination_LinePhoneNumber] TEXT,
    [Destination_Ext]             TEXT,
    [Destination_AcctCode]        TEXT,
    [Destination_TenantId]        INTEGER,
    [Destination_CallType]        INTEGER,
    [Destination_CallDirection]   INTEGER,
    [Destination_CallCategory]    INTEGER,
    [Operation]                   TEXT
);
