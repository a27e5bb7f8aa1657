-- How the grids save the books that the plain procedures would spoil.
-- Carriers, currencies and profiles keep one default row: the flag moves to the row that gets it, and can't just be cleared.

-- Adds a carrier.
CREATE PROCEDURE p_add_operator AS
UPDATE [operator] SET [Default] = 0 WHERE @Default = 1;
INSERT INTO [operator] ([Name], [Country_code], [IsActive], [Note], [Default])
VALUES (@Name, @Country_code, @IsActive, @Note, COALESCE(@Default, 0))
RETURNING [Id];
END;

-- Changes a carrier.
CREATE PROCEDURE p_edit_operator AS
UPDATE [operator] SET [Name] = @Name, [Country_code] = @Country_code, [IsActive] = @IsActive, [Note] = @Note WHERE [Id] = @Id;
UPDATE [operator] SET [Default] = CASE WHEN [Id] = @Id THEN 1 ELSE 0 END WHERE @Default = 1;
END;

-- Adds a currency.
CREATE PROCEDURE p_add_currency AS
UPDATE [currency] SET [Default] = 0 WHERE @Default = 1;
INSERT INTO [currency] ([Name], [Code], [Note], [Default])
VALUES (@Name, @Code, @Note, COALESCE(@Default, 0))
RETURNING [Id];
END;

-- Changes a currency.
CREATE PROCEDURE p_edit_currency AS
UPDATE [currency] SET [Name] = @Name, [Code] = @Code, [Note] = @Note WHERE [Id] = @Id;
UPDATE [currency] SET [Default] = CASE WHEN [Id] = @Id THEN 1 ELSE 0 END WHERE @Default = 1;
END;

-- Adds a tariffing profile.
CREATE PROCEDURE p_add_profile AS
UPDATE [profile] SET [Default] = 0 WHERE @Default = 1;
INSERT INTO [profile] ([Name], [Note], [Default])
VALUES (@Name, @Note, COALESCE(@Default, 0))
RETURNING [Id];
END;

-- Changes a tariffing profile.
CREATE PROCEDURE p_edit_profile AS
UPDATE [profile] SET [Name] = @Name, [Note] = @Note WHERE [Id] = @Id;
UPDATE [profile] SET [Default] = CASE WHEN [Id] = @Id THEN 1 ELSE 0 END WHERE @Default = 1;
END;

-- Adds a telephone code, joining its parts into the full code.
CREATE PROCEDURE p_add_tel_code AS
INSERT INTO [tel_code] ([Country_code], [City_code], [Region_code], [Full_code], [CountryName], [CityName], [RegionName], [IsMobile], [Note])
VALUES (@Country_code, @City_code, @Region_code, COALESCE(@Country_code, '') || COALESCE(@City_code, '') || COALESCE(@Region_code, ''),
    @CountryName, @CityName, @RegionName, @IsMobile, @Note)
RETURNING [Id];
END;

-- Changes a telephone code, joining its parts into the full code.
CREATE PROCEDURE p_edit_tel_code AS
UPDATE [tel_code] SET [Country_code] = @Country_code, [City_code] = @City_code, [Region_code] = @Region_code,
    [Full_code] = COALESCE(@Country_code, '') || COALESCE(@City_code, '') || COALESCE(@Region_code, ''),
    [CountryName] = @CountryName, [CityName] = @CityName, [RegionName] = @RegionName, [IsMobile] = @IsMobile, [Note] = @Note
WHERE [Id] = @Id;
END;

-- Adds a user, who has no password and no rights yet.
CREATE PROCEDURE p_add_user AS
INSERT INTO [user] ([Login], [Name], [Ext], [EnterpriseId], [DepartmentId], [AbonentId], [Note])
VALUES (@Login, @Name, @Ext, @EnterpriseId, @DepartmentId, @AbonentId, @Note)
RETURNING [Id];
END;

-- Changes all of a user but the password.
CREATE PROCEDURE p_edit_user AS
UPDATE [user] SET [Login] = @Login, [Name] = @Name, [Ext] = @Ext, [EnterpriseId] = @EnterpriseId,
    [DepartmentId] = @DepartmentId, [AbonentId] = @AbonentId, [Note] = @Note
WHERE [Id] = @Id;
END;
