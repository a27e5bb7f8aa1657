-- What the operator's client writes when it administers the telephony server.

-- Sets the codes of the office and what is dialled in front of a number.
CREATE PROCEDURE p_save_telephone_codes AS
UPDATE [settings] SET
    [DefaultCountryCode] = @DefaultCountryCode,
    [DefaultCityCode] = @DefaultCityCode,
    [DefaultAreaCode] = @DefaultAreaCode,
    [DefaultRegionCode] = @DefaultRegionCode,
    [InternationalDialPrefix] = @InternationalDialPrefix,
    [LongDistanceDialPrefix] = @LongDistanceDialPrefix,
    [RegionalDialPrefix] = @RegionalDialPrefix,
    [CoAccessPrefix] = @CoAccessPrefix,
    [InternalNumberMask] = @InternalNumberMask;
END;

-- Adds a rule for dialled numbers.
CREATE PROCEDURE p_save_dial_prefix_map AS
INSERT INTO [dial_prefix_map] ([Prefix], [Replace], [SortOrder]) VALUES (@Prefix, @Replace, @SortOrder);
END;

-- Adds a rule for the numbers of callers.
CREATE PROCEDURE p_save_callerid_map AS
INSERT INTO [callerid_map] ([Prefix], [Replace], [SortOrder]) VALUES (@Prefix, @Replace, @SortOrder);
END;
