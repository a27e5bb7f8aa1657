-- Who pays for a call: enterprises, their departments and subscribers, and what identifies a subscriber.

-- An enterprise whose calls are accounted.
CREATE TABLE [enterprise] (
    [Id]          ID,
    [Name]        TEXT,
    [Note]        TEXT,
    [OperationId] INTEGER
);

-- A department of an enterprise.
CREATE TABLE [department] (
    [Id]           ID,
    [EnterpriseId] INTEGER,
    [Name]         TEXT,
    [Note]         TEXT,
    [OperationId]  INTEGER
);

-- A subscriber: an employee of a department.
CREATE TABLE [abonent] (
    [Id]           ID,
    [DepartmentId] INTEGER,
    [Name]         TEXT,
    [Note]         TEXT,
    [OperationId]  INTEGER
);

-- Who holds an extension of an exchange, from [DateFrom] until its next row. Without [Process] its calls are not stored.
CREATE TABLE [ext] (
    [Id]          ID,
    [DeviceId]    INTEGER,
    [AbonentId]   INTEGER,
    [Ext]         TEXT,
    [DateFrom]    DATETIME,
    [Process]     FLAG DEFAULT 1,
    [Note]        TEXT,
    [OperationId] INTEGER
);
CREATE INDEX [ext_by_number] ON [ext] ([Ext], [DeviceId], [DateFrom]);

-- The same for an account code, which outranks the extension that a call was made from.
CREATE TABLE [acct_code] (
    [Id]          ID,
    [DeviceId]    INTEGER,
    [AbonentId]   INTEGER,
    [AcctCode]    TEXT,
    [DateFrom]    DATETIME,
    [Process]     FLAG DEFAULT 1,
    [Note]        TEXT,
    [OperationId] INTEGER
);
CREATE INDEX [acct_code_by_code] ON [acct_code] ([AcctCode], [DeviceId], [DateFrom]);

-- A subscriber's mobile number, as the mobile operator's bills print it.
CREATE TABLE [mobile_no] (
    [Id]              ID,
    [AbonentId]       INTEGER,
    [MobileNumber]    TEXT,
    [SubscriptionFee] MONEY DEFAULT 0.0,
    [Limit]           MONEY DEFAULT 0.0,
    [Correction]      MONEY DEFAULT 0.0,
    [Note]            TEXT,
    [OperationId]     INTEGER
);
