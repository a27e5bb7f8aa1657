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
