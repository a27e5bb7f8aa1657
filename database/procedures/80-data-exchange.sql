-- What the data import writes through beside the plain procedures of the tables.

-- Stores the settings of a data exchange file.
CREATE PROCEDURE p_upd_all_settings AS
UPDATE [settings] SET
    [CompanyName] = @CompanyName, [CompanyAddress] = @CompanyAddress, [CompanyEmail] = @CompanyEmail,
    [CompanyURL] = @CompanyURL, [CompanyFax] = @CompanyFax, [CompanyPhone] = @CompanyPhone,
    [DefaultCountryCode] = @DefaultCountryCode, [DefaultCityCode] = @DefaultCityCode,
    [InternationalPrefix] = @InternationalPrefix, [LongDistancePrefix] = @LongDistancePrefix,
    [RegionalPrefix] = @RegionalPrefix, [MFO] = @MFO, [Bank] = @Bank, [OKPO] = @OKPO, [Account] = @Account,
    [Director] = @Director, [Accountant] = @Accountant, [Regional_SupportEmail] = @Regional_SupportEmail,
    [Regional_SalesEmail] = @Regional_SalesEmail, [Regional_Web] = @Regional_Web,
    [AppVersionMaj] = @AppVersionMaj, [AppVersionMin] = @AppVersionMin, [AppVersionBuild] = @AppVersionBuild,
    [AppVersionDate] = @AppVersionDate, [InitialSetupIsDone] = @InitialSetupIsDone,
    [SnifferSetupIsDone] = @SnifferSetupIsDone, [Reserv1] = @Reserv1, [Reserv2] = @Reserv2, [Reserv3] = @Reserv3,
    [Reserv4] = @Reserv4, [Reserv5] = @Reserv5, [Reserv6] = @Reserv6, [Reserv7] = @Reserv7, [Reserv8] = @Reserv8,
    [DefaultRegionCode] = @DefaultRegionCode, [InternationalDialPrefix] = @InternationalDialPrefix,
    [LongDistanceDialPrefix] = @LongDistanceDialPrefix, [RegionalDialPrefix] = @RegionalDialPrefix,
    [CoAccessPrefix] = @CoAccessPrefix, [InternalNumberMask] = @InternalNumberMask, [DefaultAreaCode] = @DefaultAreaCode;
END;

-- Carriers, currencies and profiles keep one default row: a row stored as the default takes the flag from the others.

CREATE PROCEDURE p_ins_operator AS
UPDATE [operator] SET [Default] = 0 WHERE @Default = 1;
INSERT INTO [operator] ([Name], [Country_code], [IsActive], [Note], [Default])
VALUES (@Name, @Country_code, COALESCE(@IsActive, 1), @Note, COALESCE(@Default, 0))
RETURNING [Id];
END;

CREATE PROCEDURE p_upd_operator AS
UPDATE [operator] SET [Default] = 0 WHERE @Default = 1 AND [Id] <> @Id;
UPDATE [operator] SET [Name] = @Name, [Country_code] = @Country_code, [IsActive] = COALESCE(@IsActive, 1),
    [Note] = @Note, [Default] = COALESCE(@Default, 0)
WHERE [Id] = @Id;
END;

CREATE PROCEDURE p_ins_currency AS
UPDATE [currency] SET [Default] = 0 WHERE @Default = 1;
INSERT INTO [currency] ([Name], [Code], [Note], [Default]) VALUES (@Name, @Code, @Note, COALESCE(@Default, 0))
RETURNING [Id];
END;

CREATE PROCEDURE p_upd_currency AS
UPDATE [currency] SET [Default] = 0 WHERE @Default = 1 AND [Id] <> @Id;
UPDATE [currency] SET [Name] = @Name, [Code] = @Code, [Note] = @Note, [Default] = COALESCE(@Default, 0) WHERE [Id] = @Id;
END;

CREATE PROCEDURE p_ins_profile AS
UPDATE [profile] SET [Default] = 0 WHERE @Default = 1;
INSERT INTO [profile] ([Name], [Note], [Default]) VALUES (@Name, @Note, COALESCE(@Default, 0))
RETURNING [Id];
END;

CREATE PROCEDURE p_upd_profile AS
UPDATE [profile] SET [Default] = 0 WHERE @Default = 1 AND [Id] <> @Id;
UPDATE [profile] SET [Name] = @Name, [Note] = @Note, [Default] = COALESCE(@Default, 0) WHERE [Id] = @Id;
END;

-- What the migration of an old file stores.

CREATE PROCEDURE p_save_department AS
INSERT INTO [department] ([Name], [EnterpriseId], [Note], [OperationId]) VALUES (@Name, @EnterpriseId, @Note, @OperationId)
RETURNING [Id];
END;

CREATE PROCEDURE p_save_abonent AS
INSERT INTO [abonent] ([Name], [DepartmentId], [Note], [OperationId]) VALUES (@Name, @DepartmentId, @Note, @OperationId)
RETURNING [Id];
END;

CREATE PROCEDURE p_save_mobile_no AS
INSERT INTO [mobile_no] ([MobileNumber], [AbonentId], [SubscriptionFee], [Limit], [Correction], [Note], [OperationId])
VALUES (@MobileNumber, @AbonentId, COALESCE(@SubscriptionFee, 0.0), COALESCE(@Limit, 0.0), COALESCE(@Correction, 0.0), @Note,
    @OperationId)
RETURNING [Id];
END;

-- Changes a telephone code. An import finds the row by its full code and leaves that unset, which keeps it.
CREATE PROCEDURE p_upd_tel_code AS
UPDATE [tel_code]
SET [Country_code] = @Country_code, [City_code] = @City_code, [Region_code] = @Region_code,
    [Full_code] = COALESCE(@Full_code, [Full_code]),
    [CountryName] = @CountryName, [CityName] = @CityName, [RegionName] = @RegionName, [IsMobile] = @IsMobile, [Note] = @Note
WHERE [Id] = @Id;
END;
