-- Stores what the parameters dialogs edit.
CREATE PROCEDURE p_save_settings AS
UPDATE [settings] SET
    [DefaultCountryCode] = @DefaultCountryCode, [DefaultCityCode] = @DefaultCityCode,
    [DefaultAreaCode] = @DefaultAreaCode, [DefaultRegionCode] = @DefaultRegionCode,
    [InternationalPrefix] = @InternationalPrefix, [LongDistancePrefix] = @LongDistancePrefix, [RegionalPrefix] = @RegionalPrefix,
    [CompanyName] = @CompanyName, [CompanyPhone] = @CompanyPhone, [CompanyFax] = @CompanyFax,
    [CompanyAddress] = @CompanyAddress, [CompanyEmail] = @CompanyEmail, [CompanyURL] = @CompanyURL;
END;

-- Makes a currency and a carrier the only default ones. An id that names no row leaves its table as it is.
CREATE PROCEDURE p_set_defaults AS
UPDATE [currency] SET [Default] = CASE WHEN [Id] = @CurrencyId THEN 1 ELSE 0 END
WHERE EXISTS (SELECT 1 FROM [currency] WHERE [Id] = @CurrencyId);
UPDATE [operator] SET [Default] = CASE WHEN [Id] = @OperatorId THEN 1 ELSE 0 END
WHERE EXISTS (SELECT 1 FROM [operator] WHERE [Id] = @OperatorId);
END;

-- Stores the answers of the set-up wizard. A carrier without a VAT rate gets one that has always held.
CREATE PROCEDURE p_finish_initial_setup AS
UPDATE [settings] SET
    [DefaultCountryCode] = @DefaultCountryCode, [DefaultCityCode] = @DefaultCityCode,
    [DefaultAreaCode] = @DefaultAreaCode, [DefaultRegionCode] = @DefaultRegionCode, [InitialSetupIsDone] = 1;
UPDATE [currency_rate] SET [Rate] = @UsdRate WHERE [Id] = 1;
INSERT INTO [vat] ([OperatorId], [DateFrom])
SELECT [Id], '1990-01-01' FROM [operator] WHERE [Id] = @OperatorId AND [Id] NOT IN (SELECT [OperatorId] FROM [vat]);
UPDATE [vat] SET [Vat] = @Vat WHERE [Id] = (SELECT MAX([Id]) FROM [vat] WHERE [OperatorId] = @OperatorId);
UPDATE [device] SET [Name] = @DeviceName, [DeviceVendorName] = @DeviceVendorName, [DeviceModelName] = @DeviceModelName,
    [DeviceVersion] = @DeviceVersion, [DateFormat] = @DateFormat
WHERE [Id] = 1;
END;
