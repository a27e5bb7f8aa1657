-- The installation itself: its settings, its procedures and its journal of operations.

-- One row: where the exchange stands, how numbers are dialled, who the owner is, and the schema version.
-- The codes and the three *Prefix columns that classify dialled numbers are comma-separated lists.
CREATE TABLE [settings] (
    [Id]                      ID,
    [AppVersionMaj]           TEXT,
    [AppVersionMin]           TEXT,
    [AppVersionBuild]         TEXT,
    [AppVersionDate]          DATETIME,
    [InitialSetupIsDone]      FLAG DEFAULT 0,
    [SnifferSetupIsDone]      FLAG DEFAULT 0,
    [DefaultCountryCode]      TEXT,
    [DefaultCityCode]         TEXT,
    [DefaultAreaCode]         TEXT,
    [DefaultRegionCode]       TEXT,
    [InternationalPrefix]     TEXT,
    [LongDistancePrefix]      TEXT,
    [RegionalPrefix]          TEXT,
    -- What the telephony programs dial in front of a number.
    [InternationalDialPrefix] TEXT,
    [LongDistanceDialPrefix]  TEXT,
    [RegionalDialPrefix]      TEXT,
    [CoAccessPrefix]          TEXT,
    [InternalNumberMask]      TEXT,
    [CompanyName]             TEXT,
    [CompanyAddress]          TEXT,
    [CompanyEmail]            TEXT,
    [CompanyURL]              TEXT,
    [CompanyFax]              TEXT,
    [CompanyPhone]            TEXT,
    [MFO]                     TEXT,
    [Bank]                    TEXT,
    [OKPO]                    TEXT,
    [Account]                 TEXT,
    [Director]                TEXT,
    [Accountant]              TEXT,
    [Regional_SupportEmail]   TEXT,
    [Regional_SalesEmail]     TEXT,
    [Regional_Web]            TEXT,
    -- Spare columns that the data exchange file carries.
    [Reserv1]                 INTEGER,
    [Reserv2]                 INTEGER,
    [Reserv3]                 INTEGER,
    [Reserv4]                 TEXT,
    [Reserv5]                 TEXT,
    [Reserv6]                 TEXT,
    [Reserv7]                 DATETIME,
    [Reserv8]                 MONEY
);

-- Named values that have no column in [settings], such as the file name of the customer plug-in.
CREATE TABLE [config] (
    [Id]         ID,
    [ParamName]  TEXT NOT NULL UNIQUE,
    [ParamValue] TEXT
);

-- The texts of the procedures, filled by the installer.
CREATE TABLE [sys_proc] (
    [Name]     TEXT NOT NULL PRIMARY KEY,
    [ProcText] TEXT NOT NULL
);

-- One import or migration. The rows that it made carry its id in [OperationId], so that it can be rolled back.
CREATE TABLE [operation] (
    [Id]           ID,
    [UserId]       INTEGER,
    [GUID]         TEXT,
    [Name]         TEXT,
    [TimeStarted]  DATETIME,
    [TimeFinished] DATETIME
);
