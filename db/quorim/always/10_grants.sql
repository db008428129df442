-- "usupgweb" only reads dbquorim.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

DO $grants$
BEGIN
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO usupgweb', current_database());
    EXECUTE format('ALTER DATABASE %I SET DateStyle = %L', current_database(), 'ISO, DMY');
END
$grants$;

GRANT USAGE ON SCHEMA public TO usupgweb;
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM usupgweb;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO usupgweb;
